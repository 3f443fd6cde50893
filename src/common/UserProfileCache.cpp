#include "common/UserProfileCache.h"

namespace {
Picture& Current() {
    static Picture picture;
    return picture;
}
}  // namespace

Picture UserProfileCache::ProfileSprite() { return Current(); }

void UserProfileCache::SetProfileSprite(const Picture& sprite) {
    if (sprite.IsNull())
        return;
    Current() = sprite;
    if (OnProfileImageChanged.HasSubscribers())
        OnProfileImageChanged.Raise(sprite);
}

void UserProfileCache::Clear() { Current() = Picture(); }
