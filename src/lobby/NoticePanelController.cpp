/*
 * Opens and closes the notice panel, whose buttons are bound in OnCreate and released in OnDestroy
 * through the same Listen table.
 */
#include "lobby/NoticePanelController.h"

void NoticePanelController::Listen(bool listen) {
    Button::Listen(this,
                   {{closeButton, &NoticePanelController::CloseNoticePanel},
                    {importantNoteButton, &NoticePanelController::ShowImportantNote}},
                   listen);
}

void NoticePanelController::OnCreate() {
    Listen(true);
    if (noticePanel)
        noticePanel->SetActive(false);
}

void NoticePanelController::OnDestroy() { Listen(false); }

void NoticePanelController::OpenNoticePanel() {
    if (!noticePanel)
        return;
    noticePanel->SetActive(true);
    // Shows the note again on each opening, even if its picture or side panel was hidden
    // meanwhile.
    ShowImportantNote();
}

void NoticePanelController::CloseNoticePanel() {
    if (noticePanel)
        noticePanel->SetActive(false);
}

void NoticePanelController::ShowImportantNote() {
    if (rightMenuPanel)
        rightMenuPanel->SetActive(true);
    if (noticeImage)
        noticeImage->SetActive(true);
}

void NoticePanelController::SetNoticeImage(const QUrl& picture) {
    // An empty address changes nothing, so the picture already shown stays.
    if (!noticeImage || picture.isEmpty())
        return;
    noticeImage->SetSprite(picture);
    noticeImage->SetPreserveAspect(true);
}
