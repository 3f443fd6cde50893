/*
 * Lets the player change the display name or the avatar and sends either one through the same
 * multipart upload. SaveEditedName and SelectAvatar check the input and hand it to
 * UpdateUserProfile; the outcome comes back in HandleUpdateAnswer or HandleUpdateError, which both
 * release isProfileUpdating first. Until then further saves and picks are ignored. A success
 * updates the panel's labels, photo and stored preferences from the answer, falling back on what
 * was sent. The name popup also rises while its field is edited and returns afterwards, through a
 * single routine that each new move replaces.
 */
#include "lobby/ProfileEditor.h"

#include "base/ApiAnswer.h"
#include "base/Easing.h"
#include "base/Log.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "engine/Engine.h"
#include "lobby/ProfilePanelManager.h"
#include "platform/PreferenceStore.h"
#include "ui/Picture.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>

#include <cmath>

namespace {

const QString UpdateFailed = QStringLiteral("Profile update nahi ho payi.");

// The pixels behind a picture's address: a built-in picture, in its sharper of the two sizes it is made in,
// or one made at run time.
QImage PictureImage(const Sprite& picture) {
    // Qt reads a resource file by a path that starts with ":", so "qrc:/art/a.png" is opened as
    // ":/art/a.png". The sharper size is tried first, and the plain one serves when that cannot be
    // loaded.
    if (picture.scheme() == QLatin1String("qrc")) {
        const QImage sharper(QLatin1Char(':') + PictureScale::Sharper(picture).path());
        return sharper.isNull() ? QImage(QLatin1Char(':') + picture.path()) : sharper;
    }
    // The path of such an address begins with a slash, which mid(1) drops to get the name the
    // texture is found by.
    if (picture.scheme() == QLatin1String("image"))
        return Texture::Find(picture.path().mid(1));
    // An address of another scheme has no pixels here; PngBytes turns the null image into a
    // failure.
    return {};
}

// A picture's own name: "qrc:/art/common/avatar_03.png" is avatar_03.
QString PictureName(const Sprite& picture) { return QFileInfo(picture.path()).completeBaseName(); }

}  // namespace

void ProfileEditor::Create() {
    for (SceneObject* popup : {nameEditPopup.data(), avatarSelectionPopup.data()}) {
        if (popup)
            popup->SetActive(false);
    }
    if (nameEditPopup) {
        nameEditPopupDefaultPosition = nameEditPopup->AnchoredPosition();
        hasSavedNamePopupPosition = true;
    }
    if (avatarGrid) {
        // Children that are not buttons are skipped, so an avatar's index counts buttons only.
        // Both vectors grow together and index i means the same avatar in each; a button without a
        // picture leaves a null entry that SelectAvatar reports.
        for (SceneObject* child : avatarGrid->Children()) {
            auto* button = qobject_cast<Button*>(child);
            if (!button)
                continue;
            avatarButtons.emplace_back(button);
            avatarButtonImages.emplace_back(button->FindInChildren<Picture>(true));
        }
    }
    ListenToButtons(true);
    if (nameInputField) {
        nameInputField->onSelect.Add(this, &ProfileEditor::HandleNameInputSelected);
        nameInputField->onEndEdit.Add(this, 1, [this](const QString&) { HandleNameInputDeselected(); });
    }
    // Each listener keeps its own index by value, so the vectors must not be reordered or
    // shortened after this.
    for (std::size_t i = 0; i < avatarButtons.size(); ++i)
        avatarButtons[i]->AddListener(this, i, [this, i] { SelectAvatar(int(i)); });
}

// One table serves both connecting and disconnecting, so a button added here is also released in
// Destroy.
void ProfileEditor::ListenToButtons(bool listen) {
    Button::Listen(this,
                   {{nameEditButton, &ProfileEditor::OpenNameEditPopup},
                    {nameEditCloseButton, &ProfileEditor::CloseNameEditPopup},
                    {nameEditSaveButton, &ProfileEditor::SaveEditedName},
                    {settingEditProfileButton, &ProfileEditor::OpenAvatarSelectionPopup},
                    {avatarPopupCloseButton, &ProfileEditor::CloseAvatarSelectionPopup}},
                   listen);
}

void ProfileEditor::Destroy() {
    ListenToButtons(false);
    if (nameInputField) {
        nameInputField->onSelect.RemoveAll(this);
        nameInputField->onEndEdit.RemoveAll(this);
    }
    for (const auto& button : avatarButtons) {
        // The vector holds QPointers, so a button that was destroyed earlier reads as null and is
        // passed over.
        if (button)
            button->RemoveAllListeners(this);
    }
}

// Name popup ----------------------------------------------------------------------------------------------

void ProfileEditor::OpenNameEditPopup() {
    if (!nameEditPopup)
        return;
    nameEditPopup->SetActive(true);
    nameEditPopup->SetAsLastSibling();
    if (nameInputField)
        nameInputField->SetTextWithoutNotify(profile->nameValueText ? profile->nameValueText->Text() : QString());
    // An immediate move also stops a slide left over from the last closing, so the popup opens at
    // rest.
    MoveNamePopup(nameEditPopupDefaultPosition, false);
    profile->HideCommonError();
}

void ProfileEditor::CloseNameEditPopup() {
    // This may start a slide back to rest that is still running when the popup is hidden; the next
    // opening ends it.
    HideNameKeyboard();
    if (nameEditPopup)
        nameEditPopup->SetActive(false);
}

void ProfileEditor::HandleNameInputSelected() {
    if (!nameEditPopup)
        return;
    // Covers a popup that was not there yet in Create: its position before the first rise is taken
    // as the rest position.
    if (!hasSavedNamePopupPosition) {
        nameEditPopupDefaultPosition = nameEditPopup->AnchoredPosition();
        hasSavedNamePopupPosition = true;
    }
    // The target is counted from the rest position and not from the current one, so selecting the
    // field again during a slide does not add a second offset.
    MoveNamePopup(nameEditPopupDefaultPosition + QPointF(0, keyboardPopupOffset), true);
}

void ProfileEditor::HandleNameInputDeselected() { HideNameKeyboard(); }

// Called on the end of an edit, a press outside the field, and the closing of the popup or the
// whole panel. A repeated call only starts the slide to the same rest position again.
void ProfileEditor::HideNameKeyboard() {
    if (nameInputField && nameInputField->Focused())
        nameInputField->DeactivateInputField();
    if (nameEditPopup && hasSavedNamePopupPosition)
        MoveNamePopup(nameEditPopupDefaultPosition, true);
}

// A press anywhere but on the name field puts the keyboard away.
void ProfileEditor::CheckOutsidePress() {
    if (!nameEditPopup || !nameInputField || !nameEditPopup->ActiveInHierarchy())
        return;
    const FrameInput& input = Engine::Current()->Input();
    if (input.pointerPressed && !nameInputField->ContainsWindowPoint(input.pointerPosition))
        HideNameKeyboard();
}

void ProfileEditor::MoveNamePopup(QPointF target, bool animated) {
    // Ends the earlier move before the new one begins, so two slides never pull at the popup
    // together and the latest request wins.
    keyboardMoveRoutine.Stop();
    if (!nameEditPopup)
        return;
    if (!animated || keyboardMoveDuration <= 0)
        return nameEditPopup->SetAnchoredPosition(target);
    keyboardMoveRoutine.Start(profile, Move(target));
}

// The first step waits for the next frame. The press that selects the field is checked for being outside it in
// that frame, so the field must still stand under it; and the time of a frame that stalled before the press
// must not carry the popup away at once.
Routine ProfileEditor::Move(QPointF target) {
    // Starts from where the popup is now, so a slide that replaces an unfinished one goes on
    // without a jump. The target is a by-value parameter and therefore lives in the coroutine
    // across its waits.
    const QPointF start = nameEditPopup->AnchoredPosition();
    for (float elapsed = 0; elapsed < keyboardMoveDuration;) {
        co_await NextFrame();
        // The popup can be destroyed during the wait, so it is checked again after each resume.
        if (!nameEditPopup)
            break;
        elapsed += Engine::Current()->UnscaledDeltaTime();
        // With a duration of 0.2 s and a rise of 100, an elapsed time of 0.1 s gives
        // SmoothStep(0.5) = 0.5, which puts the popup 50 above its start.
        nameEditPopup->SetAnchoredPosition(start + (target - start) * SmoothStep(elapsed / keyboardMoveDuration));
    }
    // The last frame seldom ends exactly on the duration, for example at 0.21 s of 0.2 s, so the
    // popup is set on the exact target here.
    if (nameEditPopup)
        nameEditPopup->SetAnchoredPosition(target);
    keyboardMoveRoutine.Clear();
}

void ProfileEditor::SaveEditedName() {
    if (isProfileUpdating)
        return;
    if (!nameInputField)
        return profile->ShowCommonError(QStringLiteral("Name input field assign nahi hai."));
    // Spaces at the ends count neither toward the length limits nor in the name that is sent. The
    // limits include 3 and 30 themselves and are in UTF-16 units, so an emoji can count as two or
    // more.
    const QString name = nameInputField->Text().trimmed();
    if (name.isEmpty())
        return profile->ShowCommonError(QStringLiteral("Please enter your name."));
    if (name.size() < 3)
        return profile->ShowCommonError(QStringLiteral("Name must be at least 3 characters."));
    if (name.size() > 30)
        return profile->ShowCommonError(QStringLiteral("Name cannot exceed 30 characters."));
    UpdateUserProfile(name, std::nullopt);
}

// Avatar popup --------------------------------------------------------------------------------------------

void ProfileEditor::OpenAvatarSelectionPopup() {
    if (!avatarSelectionPopup)
        return;
    avatarSelectionPopup->SetActive(true);
    avatarSelectionPopup->SetAsLastSibling();
}

void ProfileEditor::CloseAvatarSelectionPopup() {
    if (avatarSelectionPopup)
        avatarSelectionPopup->SetActive(false);
}

void ProfileEditor::SelectAvatar(int index) {
    if (isProfileUpdating)
        return;
    // The method is invokable from outside, so the index need not come from the listeners made in
    // Create.
    if (index < 0 || index >= int(avatarButtonImages.size())) {
        Log::Error(QStringLiteral("AVATAR: Invalid index -> %1").arg(index));
        return;
    }
    Picture* image = avatarButtonImages[std::size_t(index)];
    if (!image) {
        Log::Error(QStringLiteral("AVATAR: Image not assigned at index %1").arg(index));
        return;
    }
    const Sprite picture = image->GetSprite();
    if (picture.isEmpty()) {
        Log::Error(QStringLiteral("AVATAR: Sprite missing at index %1").arg(index));
        return;
    }
    // The preview changes at once, ahead of the upload's answer.
    if (selectedAvatarImage) {
        selectedAvatarImage->SetSprite(picture);
        selectedAvatarImage->SetPreserveAspect(true);
    }
    // The empty name keeps the fullName field out of the form, so only the picture is sent.
    UpdateUserProfile(QString(), picture);
}

QString ProfileEditor::AvatarFileName(const QDateTime& local) {
    // The digits run from the year down to the second, so the names sort by time; two made within
    // the same second are equal.
    return QStringLiteral("avatar_") + local.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".png");
}

// Failures are only logged here and returned as nullopt; the caller shows the message to the user.
std::optional<QByteArray> ProfileEditor::PngBytes(const Sprite& picture) {
    const QImage image = PictureImage(picture);
    if (image.isNull()) {
        Log::Error(QStringLiteral("AVATAR PNG: Sprite/Texture null hai."));
        return std::nullopt;
    }
    const QRectF region(QPointF(0, 0), image.size());
    const int width = int(std::nearbyint(region.width()));  // halves to even
    const int height = int(std::nearbyint(region.height()));
    if (width <= 0 || height <= 0) {
        Log::Error(QStringLiteral("AVATAR PNG: Invalid sprite size."));
        return std::nullopt;
    }
    QByteArray bytes;
    // The buffer writes into bytes through its address, so bytes is declared first and outlives
    // it.
    QBuffer buffer(&bytes);
    // Converting to RGBA with eight bits per channel gives the encoder the same pixel layout
    // whatever format the picture was loaded in.
    const QImage pixels = image.copy(region.toRect()).scaled(width, height).convertToFormat(QImage::Format_RGBA8888);
    if (!buffer.open(QIODevice::WriteOnly) || !pixels.save(&buffer, "PNG")) {
        Log::Error(QStringLiteral("AVATAR PNG CREATE ERROR -> the picture could not be encoded"));
        return std::nullopt;
    }
    return bytes;
}

// The update ----------------------------------------------------------------------------------------------

void ProfileEditor::SetSaveClickable(bool clickable) {
    if (nameEditSaveButton)
        nameEditSaveButton->SetInteractable(clickable);
}

void ProfileEditor::UpdateUserProfile(const QString& name, const std::optional<Sprite>& picture) {
    ApiClient* client = ApiClient::Instance();
    if (!client)
        return profile->ShowCommonError(QStringLiteral("ApiClient available nahi hai."));
    if (!client->HasToken())
        return profile->ShowCommonError(QStringLiteral("AUTH_TOKEN available nahi hai."));
    std::vector<std::pair<QString, QString>> fields;
    // A blank name adds no field and a missing picture adds no file, so the server receives only
    // what changes.
    if (!name.trimmed().isEmpty())
        fields.emplace_back(QStringLiteral("fullName"), name.trimmed());
    std::vector<ApiFileData> files;
    if (picture) {
        const std::optional<QByteArray> png = PngBytes(*picture);
        if (!png)
            return profile->ShowCommonError(QStringLiteral("Selected avatar image read nahi ho payi."));
        files.emplace_back(QStringLiteral("profileImage"), AvatarFileName(QDateTime::currentDateTime()),
                           QStringLiteral("image/png"), *png);
    }
    if (fields.empty() && files.empty()) {
        Log::Warning(QStringLiteral("Profile update ke liye koi value nahi mili."));
        return;
    }
    // Set only after all the checks that can return early, because the two answer handlers are
    // what clears it; a return after this line would leave saving and picking blocked.
    isProfileUpdating = true;
    SetSaveClickable(false);
    // The trimmed name and the picture are copied into the success callback, since the arguments
    // are gone by the time the answer comes.
    const QString sentName = name.trimmed();
    client->UploadMultipart(
        ApiEndpoints::UserProfileUpdate, fields, files, this,
        [this, sentName, picture](const QString& body) { HandleUpdateAnswer(body, sentName, picture); },
        [this](const ApiError& error) { HandleUpdateError(error.message); }, true);
}

void ProfileEditor::HandleUpdateAnswer(const QString& body, const QString& sentName,
                                       const std::optional<Sprite>& picture) {
    isProfileUpdating = false;
    SetSaveClickable(true);
    const ApiAnswer answer(body);
    if (!answer.IsObject()) {
        Log::Error(QStringLiteral("Profile update response parsing error: ") + answer.Error());
        return profile->ShowCommonError(QStringLiteral("Profile update response invalid hai."));
    }
    // An answer without "success" counts as failed here, while the phone binding lets one pass.
    if (!answer.Succeeded(WhenAbsent::Fail))
        return profile->ShowCommonError(answer.MessageOnly(UpdateFailed));

    // The user may stand in data.user or be data itself: {"data":{"user":{"username":"Player1"}}}
    // and {"data":{"username":"Player1"}} both give Player1.
    const Json::Value* data = Json::Find(answer.Root(), "data");
    const Json::Value* user = data ? Json::Find(*data, "user") : nullptr;
    if (!user)
        user = data;
    const QString answeredName = user ? Json::Text(*user, "username").trimmed() : QString();
    // The server's spelling wins over the typed one. After an avatar upload sentName is empty, so
    // without a username in the answer the labels and the stored name stay as they are.
    const QString name = answeredName.isEmpty() ? sentName : answeredName;
    const QString picturePath = user ? Json::Text(*user, "profileImage").trimmed() : QString();

    // The server's path is preferred; without one the picture's own name, such as avatar_03,
    // stands for it and is what gets stored below.
    if (!picturePath.isEmpty())
        profile->currentProfileImage = picturePath;
    else if (picture)
        profile->currentProfileImage = PictureName(*picture);
    if (picture) {
        // The photo is made from the local picture, so the new avatar shows without a download.
        profile->SetProfilePhoto(Texture(PictureImage(*picture)));
        if (selectedAvatarImage)
            selectedAvatarImage->SetSprite(*picture);
        PreferenceStore::SetString(QStringLiteral("PROFILE_IMAGE"), profile->currentProfileImage);
        PreferenceStore::Save();
        CloseAvatarSelectionPopup();
    }
    if (!name.isEmpty()) {
        for (Label* label : {profile->nameValueText.data(), profile->dashboardNameText.data()}) {
            if (label)
                label->SetText(name);
        }
        PreferenceStore::SetString(QStringLiteral("USER_NAME"), name);
        PreferenceStore::Save();
    }
    // Reached after an avatar change too, where it also puts the name field's keyboard away.
    CloseNameEditPopup();
}

void ProfileEditor::HandleUpdateError(const QString& error) {
    isProfileUpdating = false;
    SetSaveClickable(true);
    Log::Info(QStringLiteral("User Profile Update API Error: ") + error);
    // The error may be JSON or plain text; PlainBody::Shown is passed here but not for a refused
    // answer above.
    profile->ShowCommonError(ApiAnswer(error).MessageOnly(UpdateFailed, PlainBody::Shown));
}
