#pragma once

#include "base/Json.h"

#include <QString>

// The body of "auth/send-otp", in this order: the 10-digit mobile and what the code is for, "LOGIN" from the
// sign-in form or "SIGNUP" from the phone binding.
struct SendOtpRequest {
    QString mobile;
    QString type;

    Json::Ordered ToJson() const { return {{"mobile", mobile.toStdString()}, {"type", type.toStdString()}}; }
};
