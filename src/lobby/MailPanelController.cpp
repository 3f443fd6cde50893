/*
 * Fetches both mail lists in one request, keeps them in memory and shows the current tab's list as
 * rows. RequestMails passes the answer to HandleMails, which fills systemMails and personalMails
 * and calls ShowList; from there AddRows builds the rows over several frames, and a click on a row
 * leads to OpenMail. Every change of tab or list goes through ClearList, which also stops a row
 * routine still at work, so two routines never fill the list together. The loading flag allows one
 * request at a time, and mailsLoaded decides whether a tab switch needs a new one.
 */
#include "lobby/MailPanelController.h"

#include "base/ApiAnswer.h"
#include "base/Dates.h"
#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "engine/Engine.h"
#include "ui/Picture.h"

namespace {

// The first descendant of that name, depth first in child order.
SceneObject* Descendant(SceneObject* root, const QString& name) {
    SceneObject* found = nullptr;
    SceneTree::Walk(root, [&](SceneObject* each) {
        // The test of found keeps the first match, even if the walk calls in again after it.
        if (!found && each->Name() == name)
            found = each;
        return !found;
    });
    return found;
}

void Show(SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

MailPanelController::MailData MailPanelController::ReadMail(const Json::Value& mail) {
    MailData data;
    data.id = Json::Text(mail, "_id");
    data.subject = Json::Text(mail, "title", QStringLiteral("Mail"));
    // A time without a zone is read as UTC and then shown in local time: 20:00 on May 1 becomes
    // 01:30 on May 2 for a player at UTC+5:30. In the pattern MM is the month and mm the minutes.
    data.date =
        Dates::LocalText(Json::Text(mail, "createdAt"), QStringLiteral("yyyy-MM-dd HH:mm"), Dates::Unzoned::Utc);
    data.message = Json::Text(mail, "content");
    data.isRead = Json::Bool(mail, "is_read");
    data.mailType = Json::Text(mail, "mail_type");
    return data;
}

// Life ----------------------------------------------------------------------------------------------------

void MailPanelController::OnCreate() {
    // The fallback comes first, so that the open and close methods have an object to act on when
    // the scene names none.
    if (!mailPanel)
        mailPanel = Object();
    Listen(true);
    Show(mailDetailPopup, false);
}

void MailPanelController::OnDestroy() { Listen(false); }

void MailPanelController::Listen(bool listen) {
    Button::Listen(this,
                   {{closeButton, &MailPanelController::CloseMailPanel},
                    {systemMailButton, &MailPanelController::ShowSystemMail},
                    {personalMailButton, &MailPanelController::ShowPersonalMail},
                    {mailDetailCloseButton, &MailPanelController::CloseMailDetails},
                    {deleteMailButton, &MailPanelController::DeleteSelectedMail}},
                   listen);
}

void MailPanelController::SetLoading(bool loading) {
    // The signal goes out only on a real change, so bindings on isLoadingMails are not woken for
    // nothing.
    if (isLoadingMails == loading)
        return;
    isLoadingMails = loading;
    emit loadingChanged();
}

// The panel and its tabs ----------------------------------------------------------------------------------

void MailPanelController::OpenMailPanel() {
    if (mailPanel) {
        mailPanel->SetActive(true);
        mailPanel->SetAsLastSibling();
    }
    // Opening starts afresh: no selected mail, the System tab and an empty list until the answer
    // comes. It asks for the mails even when mailsLoaded is true, which is how new mail arrives.
    CloseMailDetails();
    currentTab = MailTab::System;
    ApplyTabVisuals();
    ClearList();
    RequestMails();
}

void MailPanelController::CloseMailPanel() {
    CloseMailDetails();
    Show(mailPanel, false);
}

void MailPanelController::ShowSystemMail() { ShowTab(MailTab::System); }
void MailPanelController::ShowPersonalMail() { ShowTab(MailTab::Personal); }

// A tab switch uses the mails already fetched; before the first answer it asks for them.
void MailPanelController::ShowTab(MailTab tab) {
    // Closing the details also drops selectedMail, so a selected mail always belongs to the
    // current tab; DeleteSelectedMail relies on this when it searches CurrentList. If a fetch is
    // still running, RequestMails returns at once and the answer fills whichever tab is current by
    // then.
    CloseMailDetails();
    currentTab = tab;
    ApplyTabVisuals();
    ClearList();
    if (mailsLoaded)
        ShowList();
    else
        RequestMails();
}

void MailPanelController::ApplyTabVisuals() {
    const std::pair<Button*, MailTab> tabs[] = {{systemMailButton, MailTab::System},
                                                {personalMailButton, MailTab::Personal}};
    for (const auto& [button, tab] : tabs) {
        if (!button)
            continue;
        const bool current = tab == currentTab;
        if (auto* image = button->FindInChildren<Picture>(true))
            image->SetSprite(current ? activeMenuSprite : inactiveMenuSprite);
        // Only the width and x change; height and y stay as the scene set them. With the defaults
        // each x is half the width (300 and 150, 250 and 125), so buttons with a centred pivot
        // keep the same left edge.
        button->SetSizeDelta({current ? activeButtonWidth : inactiveButtonWidth, button->SizeDelta().height()});
        button->SetAnchoredPosition({current ? activeButtonPosX : inactiveButtonPosX, button->AnchoredPosition().y()});
    }
}

// The fetch -----------------------------------------------------------------------------------------------

void MailPanelController::RequestMails() {
    if (isLoadingMails)
        return;
    ApiClient* client = ApiClient::Instance();
    if (!client) {
        Log::Error(QStringLiteral("MailPanelController: ApiClient available nahi hai."));
        return;
    }
    if (!client->HasToken()) {
        Log::Error(QStringLiteral("MailPanelController: AUTH_TOKEN available nahi hai."));
        return;
    }
    // Set before the call, so that a callback, however early it runs, has the last word on the
    // flag.
    SetLoading(true);
    client->Get(
        ApiEndpoints::getMails, this, [this](const QString& body) { HandleMails(body); },
        [this](const ApiError& error) {
            SetLoading(false);
            Log::Info(QStringLiteral("Mail API Error: ") + error.message);
            systemMails.clear();
            personalMails.clear();
            ClearList();
        },
        true);
}

void MailPanelController::HandleMails(const QString& body) {
    // Cleared before any check, since each early return below would otherwise leave the flag set
    // and block later requests.
    SetLoading(false);
    const ApiAnswer answer(body);
    if (!answer.IsObject()) {
        Log::Error(QStringLiteral("Mail parsing error: ") + answer.Error());
        return;
    }
    if (!answer.Succeeded(WhenAbsent::Fail)) {
        Log::Info(answer.MessageOnly(QStringLiteral("Mails load nahi hue.")));
        return;
    }
    // The old mails go only once the answer reports success; push_back below would otherwise add
    // the new ones behind them.
    systemMails.clear();
    personalMails.clear();
    const Json::Value* data = Json::Find(answer.Root(), "data");
    if (!data || !data->is_object()) {
        Log::Info(QStringLiteral("Mail API: data object nahi mila."));
        return;
    }
    try {
        const std::pair<const char*, std::vector<MailData>*> lists[] = {{"system", &systemMails},
                                                                        {"personal", &personalMails}};
        for (const auto& [key, mails] : lists) {
            const Json::Value* list = Json::Find(*data, key);
            // A missing list, or one that is no array, leaves its tab empty without failing the
            // other tab.
            if (!list || !list->is_array())
                continue;
            for (const Json::Value& mail : *list) {
                if (mail.is_object())
                    mails->push_back(ReadMail(mail));
            }
        }
    } catch (const Json::ReadError& failure) {
        // The read ends here: the mails do not count as loaded, so the next tab asks for them again.
        Log::Error(QStringLiteral("Mail parsing error: ") + QString::fromUtf8(failure.what()));
        return;
    }
    mailsLoaded = true;
    ShowList();
}

// The list ------------------------------------------------------------------------------------------------

std::vector<MailPanelController::MailData>& MailPanelController::CurrentList() {
    return currentTab == MailTab::System ? systemMails : personalMails;
}

void MailPanelController::ShowList() {
    // ClearList stops the previous routine before the new one starts; otherwise rows of two lists
    // could mix.
    ClearList();
    rowsRoutine.Start(this, AddRows());
}

// The first rows at once, the others a few a frame: each row lays out its title.
Routine MailPanelController::AddRows() {
    // The count is worked out anew at each use because the list can change while the routine
    // waits. A negative maximumShownMails counts as 0; cast directly to size_t it would become a
    // huge number.
    const auto shown = [this] { return std::min(CurrentList().size(), std::size_t(std::max(0, maximumShownMails))); };
    for (std::size_t i = 0; i < shown(); ++i) {
        // With 8 rows a frame and 20 mails, the routine waits before rows 8 and 16, making 8, 8
        // and 4 rows. The lower bound of 1 prevents a remainder by zero.
        if (i > 0 && i % std::size_t(std::max(1, rowsPerFrame)) == 0) {
            Engine::Current()->UpdateLayouts();
            co_await NextFrame();
        }
        // Checked again because the wait above may have let the list shrink below i.
        if (i < shown())
            AddRow(CurrentList()[i]);
    }
    Engine::Current()->UpdateLayouts();
    rowsRoutine.Clear();
}

void MailPanelController::ClearList() {
    rowsRoutine.Stop();
    if (!content)
        return;
    // A copy of the children, so destroying rows cannot disturb the loop. Each row is hidden
    // before it is destroyed.
    const std::vector<SceneObject*> rows = content->Children();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        (*row)->SetActive(false);
        Engine::Current()->Destroy(*row);
    }
    Engine::Current()->UpdateLayouts();
}

void MailPanelController::AddRow(const MailData& mail) {
    if (!mailItemTemplate || !content) {
        Log::Error(mailItemTemplate ? QStringLiteral("MailPanelController: content assign nahi hai.")
                                    : QStringLiteral("MailPanelController: mailItemTemplate assign nahi hai."));
        return;
    }
    SceneObject* row = Engine::Current()->Instantiate(mailItemTemplate, content);
    if (!row)
        return;
    row->SetName(QStringLiteral("Mail_") + mail.id);
    row->SetActive(true);
    if (auto* subject = qobject_cast<Label*>(Descendant(row, QStringLiteral("SubjectText"))))
        subject->SetText(mail.subject);
    if (auto* date = qobject_cast<Label*>(Descendant(row, QStringLiteral("DateText"))))
        date->SetText(mail.date);
    Show(Descendant(row, QStringLiteral("UnreadMailIcon")), !mail.isRead);
    Show(Descendant(row, QStringLiteral("ReadMailIcon")), mail.isRead);
    Show(Descendant(row, QStringLiteral("ReadStatus")), mail.isRead);
    auto* button = qobject_cast<Button*>(row);
    if (!button) {
        Log::Warning(QStringLiteral("MailPanelController: a mail row needs a button at its root."));
        return;
    }
    button->RemoveAllListeners(this);
    // The lambda holds its own copy of the mail, so a click still works after the lists have been
    // cleared, refilled or moved in memory.
    button->AddListener(this, 0, [this, mail] { OpenMail(mail); });
}

// Opening a mail reads nothing back to the server: it stays as it was, read or unread.
void MailPanelController::OpenMail(const MailData& mail) {
    selectedMail = mail;
    if (mailDetailPopup) {
        mailDetailPopup->SetActive(true);
        mailDetailPopup->SetAsLastSibling();
    } else {
        Log::Warning(QStringLiteral("MailPanelController: mailDetailPopup assign nahi hai."));
    }
    if (mailDetailTitleText)
        mailDetailTitleText->SetText(mail.subject);
    if (mailDetailMessageText)
        mailDetailMessageText->SetText(mail.message);
    // The new text is laid out before scrolling, so that ScrollToTop works with this mail's height
    // and not the previous one's.
    Engine::Current()->UpdateLayouts();
    if (mailDetailScrollRect)
        mailDetailScrollRect->ScrollToTop();
}

void MailPanelController::CloseMailDetails() {
    selectedMail.reset();
    Show(mailDetailPopup, false);
}

// On this device only: the next fetch brings the mail back.
void MailPanelController::DeleteSelectedMail() {
    if (!selectedMail) {
        Log::Warning(QStringLiteral("Delete: Selected mail null hai."));
        return;
    }
    std::vector<MailData>& list = CurrentList();
    // The search compares all fields, since selectedMail is a copy and not a position in the list.
    // Of two identical mails only the first goes; if none matches, the list stays as it is. The
    // erase must come before CloseMailDetails, which empties selectedMail.
    if (const auto found = std::find(list.begin(), list.end(), *selectedMail); found != list.end())
        list.erase(found);
    CloseMailDetails();
    ShowList();
}
