#pragma once

#include "base/Json.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

#include <QQmlComponent>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <vector>

// The player's mail box: System and Personal tabs filled from one fetch, a row per mail, and a detail popup
// whose delete button removes the mail on this device only; nothing but the fetch goes to the server.
class MailPanelController : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_REF(SceneObject, mailPanel)  // the component's own object when unset
    SCENE_REF(Button, closeButton)
    SCENE_REF(Button, systemMailButton)
    SCENE_REF(Button, personalMailButton)
    SCENE_VALUE(QUrl, activeMenuSprite, {})
    SCENE_VALUE(QUrl, inactiveMenuSprite, {})
    SCENE_REF(SceneObject, content)  // the rows' parent
    SCENE_REF(QQmlComponent, mailItemTemplate)
    SCENE_REF(SceneObject, mailDetailPopup)
    SCENE_REF(Label, mailDetailTitleText)
    SCENE_REF(Label, mailDetailMessageText)
    SCENE_REF(Button, mailDetailCloseButton)
    SCENE_REF(Button, deleteMailButton)
    SCENE_REF(ScrollView, mailDetailScrollRect)
    SCENE_VALUE(qreal, activeButtonWidth, 300)  // canvas units
    SCENE_VALUE(qreal, inactiveButtonWidth, 250)
    SCENE_VALUE(qreal, activeButtonPosX, 150)
    SCENE_VALUE(qreal, inactiveButtonPosX, 125)
    // Rows made for a tab at most: the first mails of the answer, which lists the newest first. A row a mail
    // for a box of twenty thousand held the window for minutes.
    SCENE_VALUE(int, maximumShownMails, 100)
    // Rows made in one frame; the rest follow in the next frames, so that a list of costly titles never holds one.
    SCENE_VALUE(int, rowsPerFrame, 8)
    Q_PROPERTY(bool isLoadingMails READ IsLoadingMails NOTIFY loadingChanged)  // for the scene's spinner

public:
    enum class MailTab { System = 0, Personal = 1 };
    Q_ENUM(MailTab)

    struct MailData {
        QString id;
        QString subject;
        QString date;  // local time, "yyyy-MM-dd HH:mm"
        QString message;
        bool isRead = false;
        QString mailType;
        bool operator==(const MailData&) const = default;
    };
    // One mail object of the answer; a value that is no text arrives as its JSON text.
    static MailData ReadMail(const Json::Value& mail);

    Q_INVOKABLE void OpenMailPanel();
    Q_INVOKABLE void CloseMailPanel();
    Q_INVOKABLE void ShowSystemMail();
    Q_INVOKABLE void ShowPersonalMail();
    Q_INVOKABLE void CloseMailDetails();
    Q_INVOKABLE void DeleteSelectedMail();

    std::vector<MailData> systemMails;
    std::vector<MailData> personalMails;
    bool IsLoadingMails() const { return isLoadingMails; }
    bool mailsLoaded = false;
    std::optional<MailData> selectedMail;  // the mail in the detail popup
    MailTab currentTab = MailTab::System;

signals:
    void loadingChanged();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetLoading(bool loading);
    void Listen(bool listen);
    void ShowTab(MailTab tab);
    void ApplyTabVisuals();
    void RequestMails();
    void HandleMails(const QString& body);
    std::vector<MailData>& CurrentList();
    void ShowList();
    Routine AddRows();
    void ClearList();
    void AddRow(const MailData& mail);
    void OpenMail(const MailData& mail);

    bool isLoadingMails = false;
    RoutineHandle rowsRoutine;
};
