#include "soarix/SoarixTableChrome.h"

void SoarixTableChrome::ShowProfileSprite(const QUrl& sprite) {
    if (!profileImage)
        return;
    profileImage->SetSprite(sprite);
    profileImage->SetPreserveAspect(true);
}
