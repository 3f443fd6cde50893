#pragma once

#include "base/Json.h"

#include <QString>

// Whether an answer without a "success" member counts as a success; each call decides.
enum class WhenAbsent { Pass, Fail };

// Which members decide success. The withdrawal calls also take "status" (true), "status_code" or "statusCode"
// (1): any one of them holding is a success, and only an answer that has some of them and none holding fails.
enum class SuccessKeys { Success, SuccessOrStatus };

// How a body that is not a JSON object is told to the player: the caller's fallback, or the text itself (an
// error text of the REST client, such as its connection message, is already fit to show).
enum class PlainBody { Fallback, Shown };

// A REST answer, or an error text, read once: the verdict and the player's message.
//
//     const ApiAnswer answer(body);
//     if (!answer.Succeeded(WhenAbsent::Fail))
//         return ShowCommonError(answer.Message("Profile load nahi ho payi."));
class ApiAnswer {
public:
    enum class Outcome { Success, Failure, Unreadable };

    explicit ApiAnswer(const QString& body);
    explicit ApiAnswer(Json::Value root);  // an answer parsed already; it has no body text to show

    bool IsObject() const { return root.is_object(); }
    const Json::Value& Root() const { return root; }
    // Why the body is not a JSON object; empty when it is.
    const QString& Error() const { return error; }

    // Unreadable: the body is no JSON object, or a deciding member holds something that is not a boolean
    // (or, for the status codes, not a whole number).
    Outcome Judge(WhenAbsent whenAbsent, SuccessKeys keys = SuccessKeys::Success) const;
    bool Succeeded(WhenAbsent whenAbsent, SuccessKeys keys = SuccessKeys::Success) const {
        return Judge(whenAbsent, keys) == Outcome::Success;
    }

    // "message", else "error", else `fallback`; a blank member counts as absent, so the player never gets an
    // empty message.
    QString Message(const QString& fallback, PlainBody plain = PlainBody::Fallback) const;
    // "message", else `fallback`, for the calls whose "error" is not meant for the player.
    QString MessageOnly(const QString& fallback, PlainBody plain = PlainBody::Fallback) const;

private:
    QString FirstMessage(std::initializer_list<std::string_view> keys, const QString& fallback, PlainBody plain) const;

    QString body;
    Json::Value root;
    QString error;
};
