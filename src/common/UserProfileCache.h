#pragma once

#include "base/Event.h"
#include "platform/Texture.h"

// The player's profile picture for the whole app, so that a picture chosen in the profile panel reaches the
// game tables. The profile panel is its only writer.
class UserProfileCache {
public:
    static Texture ProfileSprite();  // none until one is set
    // A null picture is ignored; otherwise it becomes the picture and the event is raised with it.
    static void SetProfileSprite(const Texture& sprite);
    // Forgets the picture without raising the event; every sign-in calls it, so that one player's picture
    // never reaches the next.
    static void Clear();

    static inline Event<const Texture&> OnProfileImageChanged;
};
