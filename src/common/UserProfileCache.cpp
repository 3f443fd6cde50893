/*
 * Holds the one picture in a function-local static, built on first use, and stores a new one
 * before raising the event, so a subscriber that calls ProfileSprite already gets it.
 */
#include "common/UserProfileCache.h"

namespace {
Texture& Current() {
    static Texture picture;
    return picture;
}
}  // namespace

Texture UserProfileCache::ProfileSprite() { return Current(); }

void UserProfileCache::SetProfileSprite(const Texture& sprite) {
    if (sprite.IsNull())
        return;
    Current() = sprite;
    if (OnProfileImageChanged.HasSubscribers())
        OnProfileImageChanged.Raise(sprite);
}

void UserProfileCache::Clear() { Current() = Texture(); }
