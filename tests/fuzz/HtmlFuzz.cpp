// Server HTML through the cleaner and the rich-label escape. What the cleaner gives a rich label may hold no tag
// but <b>, </b> and <br>.
#include "FuzzInput.h"

#include "base/Html.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString html = QString::fromUtf8(InputBytes(data, size));
    Html::DecodeEntities(html);
    const QString rich = Html::BoldOnlyRichText(Html::CleanContent(html));
    static const QRegularExpression tag(QStringLiteral("<(?!/?b>|br>)"));
    if (rich.contains(tag))
        __builtin_trap();
    return 0;
}
