// The catalog's map of screens: what the eye finds on each, and the pictures that draw it.
export const Screens = [
  {
    screen: 'Splash and welcome',
    text: 'the wordmark on a lit stage (`signin/stage`, `signin/wordmark`); splash progress (`common/progress_track`, `common/progress_fill`); two large buttons (`common/button_primary_*` with `signin/icon_mobile`, `common/button_secondary_*` with `signin/icon_guest`); the sign-in popup from the kit (`common/panel`, `common/title_bar`, `common/button_close`, `common/input`, `common/input_focus`), over `common/dim`; `common/spinner` while the guest request runs.',
  },
  {
    screen: 'Lobby',
    text: 'the hall (`lobby/hall`); header (`lobby/header_bar`) with the framed avatar (`common/avatar_*` under `common/avatar_frame`), name, id, level (`lobby/vip_badge`), three amounts on `common/amount_plate` with `common/icon_coin`, `lobby/icon_bonus`, `lobby/icon_referral`, and the deposit button (`common/button_primary_*` with `lobby/icon_deposit`); the carousel (`lobby/slide_*`, `lobby/carousel_fade`) and the two game tiles (`lobby/tile_dragon_tiger`, `lobby/tile_soarix`); the bottom bar (`lobby/bottom_bar`) of labelled icons `lobby/nav_profile`, `nav_mail`, `nav_notice`, `nav_refer`, `nav_support`, `nav_withdrawal`, `nav_settings`, `nav_bonus`, `nav_exit`, `nav_shop`; the game loader on `common/dim` with `common/spinner` and `common/progress_*`.',
  },
  {
    screen: 'Profile, settings, mail, notice, refer, bonus, exit',
    text: 'kit panels with tabs at the left (`common/tab_on`, `common/tab_off`) and rows (`common/row`); avatar grid of `common/avatar_00`…`avatar_09` with `common/avatar_selected`; `common/icon_edit`, `common/icon_copy`, `common/icon_share`; switches `common/toggle_on`/`toggle_off` with `common/icon_music_*`, `common/icon_sound_*`; art `lobby/art_bonus`, `lobby/art_refer`, `lobby/art_notice`, `lobby/art_mail_empty`, `lobby/art_exit`; danger button `common/button_danger_*` for exit and logout.',
  },
  {
    screen: 'Wallet, withdrawal, records',
    text: 'tabs at the left, content at the right on `common/panel_inner`; deposit amounts `cashier/amount_button`, `amount_button_selected` with `cashier/bonus_tag`; summary with `cashier/deposit_chip`; support page `cashier/art_support`; bank binding and withdrawal with `cashier/bank_card`, `cashier/icon_bank`, inputs; records as `common/row` with `cashier/status_success`, `status_pending`, `status_failed`, `status_kind`, and `cashier/art_records_empty` when empty; `cashier/payment_back` over the payment page.',
  },
  {
    screen: 'Dragon Tiger',
    text: 'the felt table with its rail (`dragon_tiger/table`); bet areas (`dragon_tiger/bet_dragon`, `bet_tie`, `bet_tiger`) with their odds, 1:1, 1:8 and 1:1, as labels over the chips; the two cards (`dragon_tiger/card_*`, `card_back`) and the timer (`dragon_tiger/timer_plate`) between the emblems (`emblem_dragon`, `emblem_tiger`), fire round face-down cards (`card_fire_NN`); the result strip (`history_strip`, `result_dragon`, `result_tiger`, `result_tie`, `badge_new`); three seats a side (`common/avatar_*`, `vip_frame_N`, `vip_frame_default`, `seat_plate`, `seat_badge_top`, balance on `common/amount_plate`), other players (`icon_players`); chips and balance along the bottom (`chip_tray`, `chip_*`, `chip_glow`, `chip_arrow`, `common/icon_coin`); win frames `win_dragon_NN`, `win_tiger_NN`; the intro (`intro_frame_*`, `intro_dragon`, `intro_tiger`, `intro_vs`); `banner_betting_start`, `banner_bets_closed`; `waiting_panel`; the full history panel (kit panel, `road_*` cells, `card_history_*`, `share_bar` tinted per side); buttons from the kit (`common/button_round*` with `icon_back`, `icon_more`, `icon_rules`, `icon_history`, `icon_home`, `icon_add`, music and sound icons) and `common/menu_panel`.',
  },
  {
    screen: 'Soarix',
    text: 'the night sky (`soarix/sky`) with stars (`soarix/star`); the chart (`soarix/chart_frame`) where the client draws the glowing curve, with `soarix/plane` and `plane_glow` at its tip and the multiplier huge in the centre; `waiting_plane` and `waiting_arrows` while betting; `blast_NN` at the crash and `flew_away`; `win_popup` on a cash-out; the strip under the chart (`multiplier_pill` and `dot`, tinted per result) and the road grid (`road_cell` and the dots) in a kit panel; under the right thumb the chips (`soarix/chip_*`), the mode switch (`mode_track`, `mode_on`, `mode_off`) and one big bet button (`bet_button_bet`, `bet_button_cashout`, `bet_button_waiting`); `soarix/top_bar` with avatar and balance, `common/icon_clear` to clear the amount.',
  },
  {
    screen: 'Everywhere',
    text: 'panel `common/panel`, title bar `common/title_bar` with `common/button_close`, primary and secondary buttons in normal, pressed and disabled, tabs, inputs, rows, `common/spinner`, `common/toast`, `common/dim` behind every modal.',
  },
];
