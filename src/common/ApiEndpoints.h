/*
 * Names the REST paths in one place, as inline constants that every including source shares. They
 * carry no leading slash and no host: ApiClient::JoinUrl puts them below the base, so
 * "auth/profile" ends up as "/api/v1/auth/profile".
 */
#pragma once

// The REST API's paths, relative to ApiConfig::BaseUrl. Every caller names its endpoint by these constants.
namespace ApiEndpoints {

inline constexpr char SendOTP[] = "auth/send-otp";
inline constexpr char UserSignup[] = "auth/user-signup";
inline constexpr char verifyOTP[] = "auth/verify-otp";
inline constexpr char GuestLogin[] = "auth/guest-login";
// Both steps of a password reset lie below "auth/forget-password/": this one requests the code,
// the next one does the reset.
inline constexpr char passwordSendOTP[] = "auth/forget-password/send-otp";
inline constexpr char forgetPassword[] = "auth/forget-password/reset";
inline constexpr char GetProfile[] = "auth/profile";
inline constexpr char UserWallet[] = "auth/user-wallet";
inline constexpr char UserProfileUpdate[] = "auth/user-profile-update";
inline constexpr char DepositChfsHistory[] = "deposit/chfs-history";
// The payment history, despite the general name; bets and Soarix rounds have history paths of
// their own below.
inline constexpr char getHistory[] = "auth/payment-history";
inline constexpr char CreateBankDetailsEndpoint[] = "auth/create-user-bank-details";
inline constexpr char ReferralSummary[] = "auth/referral-summary";
inline constexpr char UserWithdrawAmountUrl[] = "withdraw/user-withdraw-amount";
inline constexpr char WithdrawRequest[] = "withdraw/withdraw-request";
inline constexpr char getMails[] = "auth/mails";
inline constexpr char GetAllContent[] = "content/all";
inline constexpr char PlaceBet[] = "bet/place";
inline constexpr char BetHistory[] = "bet/history";
inline constexpr char SoarixPlaceBet[] = "soarix/bet/place";
inline constexpr char SoarixCashout[] = "soarix/cashout";
inline constexpr char SoarixRoundHistory[] = "soarix/round-history";
inline constexpr char SoarixAutoBetHeartbeat[] = "soarix/auto-bet/heartbeat";

}  // namespace ApiEndpoints
