#pragma once

#include "engine/Routine.h"
#include "engine/SceneProperty.h"
#include "platform/Texture.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Picture.h"

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointF>

#include <optional>
#include <vector>

class ProfilePanelManager;

// The name edit popup and the avatar grid of the profile panel. Both send one multipart form to the server:
// the new name as a text field, or the chosen avatar as a PNG made on the device.
class ProfileEditor : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    SCENE_REF(SceneObject, nameEditPopup)
    SCENE_REF(Button, nameEditButton)
    SCENE_REF(Button, nameEditCloseButton)
    SCENE_REF(Button, nameEditSaveButton)
    SCENE_REF(InputField, nameInputField)
    SCENE_REF(Button, settingEditProfileButton)  // opens the avatar popup
    SCENE_REF(SceneObject, avatarSelectionPopup)
    SCENE_REF(Button, avatarPopupCloseButton)
    SCENE_REF(Picture, selectedAvatarImage)
    SCENE_REF(SceneObject, avatarGrid)               // its buttons, in order, are the avatars; each shows its picture
    SCENE_VALUE(float, keyboardPopupOffset, 100.0f)  // canvas units the name popup rises while edited
    SCENE_VALUE(float, keyboardMoveDuration, 0.2f)   // seconds, unscaled; 0 moves at once

public:
    void Bind(ProfilePanelManager* owner) { profile = owner; }
    void Create();
    void Destroy();
    void CheckOutsidePress();  // once per frame

    Q_INVOKABLE void OpenNameEditPopup();
    Q_INVOKABLE void CloseNameEditPopup();
    Q_INVOKABLE void SaveEditedName();
    Q_INVOKABLE void OpenAvatarSelectionPopup();
    Q_INVOKABLE void CloseAvatarSelectionPopup();
    Q_INVOKABLE void SelectAvatar(int index);
    void HandleNameInputSelected();
    void HandleNameInputDeselected();
    void HideNameKeyboard();

    // The PNG of a picture of the app (built in, or downloaded), cut to the picture; empty when it has none.
    static std::optional<QByteArray> PngBytes(const Sprite& picture);
    // The file name of an avatar upload, from the local date and time.
    static QString AvatarFileName(const QDateTime& local);

    std::vector<QPointer<Button>> avatarButtons;
    std::vector<QPointer<Picture>> avatarButtonImages;
    bool isProfileUpdating = false;
    bool hasSavedNamePopupPosition = false;
    QPointF nameEditPopupDefaultPosition;

private:
    void ListenToButtons(bool listen);
    void MoveNamePopup(QPointF target, bool animated);
    Routine Move(QPointF target);
    void UpdateUserProfile(const QString& name, const std::optional<Sprite>& picture);
    void HandleUpdateAnswer(const QString& body, const QString& sentName, const std::optional<Sprite>& picture);
    void HandleUpdateError(const QString& error);
    void SetSaveClickable(bool clickable);

    ProfilePanelManager* profile = nullptr;
    RoutineHandle keyboardMoveRoutine;
};
