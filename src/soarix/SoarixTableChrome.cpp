#include "soarix/SoarixTableChrome.h"

void SoarixTableChrome::ShowProfileSprite(const Texture& picture) {
    shownProfile = picture;
    ShowProfileSprite(picture.Url());
}

void SoarixTableChrome::ShowProfileSprite(const QUrl& sprite) {
    if (!profileImage)
        return;
    profileImage->SetSprite(sprite);
    profileImage->SetPreserveAspect(true);
}
