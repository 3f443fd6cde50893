/*
 * Parses a REST body once and answers from the parsed root. Judge weighs the success members, and
 * both message getters go through FirstMessage. When the root is not an object, Judge gives
 * Unreadable and the message is the fallback or the raw body.
 */
#include "base/ApiAnswer.h"

#include "base/Text.h"

ApiAnswer::ApiAnswer(const QString& body) : body(body) {
    auto parsed = Json::Parse(body);
    root = std::move(parsed.value);
    error = std::move(parsed.error);
    // A parse error is kept as it is; only a body that parsed, such as [1], gets this text.
    if (error.isEmpty() && !root.is_object())
        error = QStringLiteral("the answer is JSON but not an object");
}

ApiAnswer::ApiAnswer(Json::Value root) : root(std::move(root)) {
    // The parameter hides the member and has been moved from, so the check needs this->.
    if (!this->root.is_object())
        error = QStringLiteral("the answer is JSON but not an object");
}

ApiAnswer::Outcome ApiAnswer::Judge(WhenAbsent whenAbsent, SuccessKeys keys) const {
    if (!root.is_object())
        return Outcome::Unreadable;
    bool anyPresent = false;
    bool anyHolds = false;
    // Returns false only for a member that is present but unreadable; an absent one leaves both
    // flags alone.
    const auto weigh = [&](std::string_view key, auto holds) {
        const Json::Value* value = Json::Find(root, key);
        if (!value)
            return true;
        anyPresent = true;
        const auto verdict = holds(*value);
        if (!verdict)
            return false;
        anyHolds = anyHolds || *verdict;
        return true;
    };
    const auto isTrue = [](const Json::Value& value) { return Json::ToBool(value); };
    const auto isOne = [](const Json::Value& value) -> std::optional<bool> {
        const auto code = Json::ToInteger(value);
        return code ? std::optional(*code == 1) : std::nullopt;
    };
    bool readable = weigh("success", isTrue);
    // One unreadable member outweighs an earlier success. With all readable, success false and
    // status_code 1 leave anyHolds true, so the outcome is Success.
    if (keys == SuccessKeys::SuccessOrStatus)
        readable = readable && weigh("status", isTrue) && weigh("status_code", isOne) && weigh("statusCode", isOne);
    if (!readable)
        return Outcome::Unreadable;
    if (!anyPresent)
        return whenAbsent == WhenAbsent::Pass ? Outcome::Success : Outcome::Failure;
    return anyHolds ? Outcome::Success : Outcome::Failure;
}

QString ApiAnswer::Message(const QString& fallback, PlainBody plain) const {
    return FirstMessage({"message", "error"}, fallback, plain);
}

QString ApiAnswer::MessageOnly(const QString& fallback, PlainBody plain) const {
    return FirstMessage({"message"}, fallback, plain);
}

QString ApiAnswer::FirstMessage(std::initializer_list<std::string_view> keys, const QString& fallback,
                                PlainBody plain) const {
    if (!root.is_object())
        return plain == PlainBody::Shown && !IsBlank(body) ? body : fallback;
    for (const auto key : keys) {
        const Json::Value* value = Json::Find(root, key);
        // An object or array is no text for the player, so the next key is tried.
        if (!value || value->is_structured())
            continue;
        if (QString text = Json::ToText(*value); !IsBlank(text))
            return text;
    }
    return fallback;
}
