/*
 * Follows text from the server to a label through three functions. DecodeEntities resolves
 * character references once, CleanContent drops tags other than bold and turns paragraphs and
 * breaks into newlines, and BoldOnlyRichText escapes whatever is not a bold tag. CleanContent
 * decodes as well, so its result can hold angle brackets that are plain text; it has to pass
 * through BoldOnlyRichText before a label may treat it as markup.
 */
#include "Printers.h"

#include "base/Html.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(Html, DecodesNamedAndNumericReferences) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"a&nbsp;b", "a\u00A0b"},
        {"&#8377;&#x20B9;&#X20b9;", "₹₹₹"},
        {"&rsquo;&hellip;&mdash;&eacute;&thetasym;", "’…—éϑ"},
        {"&#128512;", "😀"},
        {"&unknown; &amp &AMP; AT&T", "&unknown; &amp &AMP; AT&T"},
        {"&#0; &#xD800; &#1114112; &#x; &#;", "&#0; &#xD800; &#1114112; &#x; &#;"},
        {"&amp;lt;", "&lt;"},  // decoded once only
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::DecodeEntities(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.html;
}

TEST(Html, LongHostileTextsAreReadInLinearTime) {
    // A decoder that searched to the end of the text for a semicolon at each ampersand would take
    // about 10^12 steps here.
    const QString ampersands(1'000'000, u'&');
    EXPECT_EQ(Html::DecodeEntities(ampersands), ampersands);
    // Half a million openings share one closing bracket, so a search that starts afresh at each
    // '<' would also grow with the square of the length.
    const QString opened = QString(500'000, u'<') + QStringLiteral("b>") + QString(500'000, u'&');
    EXPECT_EQ(Html::CleanContent(opened), QString(500'000, u'&'));  // one tag from the first '<' to the '>'
    // Three raw brackets in a row would mean that the run was copied through unescaped.
    EXPECT_FALSE(Html::BoldOnlyRichText(opened).contains(u'<' + QString(2, u'<')));
}

TEST(Html, CleansContentTextsForReading) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>Play <strong>fair</strong>&nbsp;always</p>\n<p>Read <em>this</em></p>\n",
         "Play <b>fair</b>\u00A0always\n\nRead this"},
        {"<p>One</p><p>Two</p>", "One\n\nTwo"},
        {"a<br>b<BR/>c<br />d", "a\nb\nc\nd"},
        {"x\n\n\n\n\ny", "x\n\ny"},
        {"See[citation:12] this[CITATION:3]", "See this"},
        {"<b>kept</b> <B>dropped</B> <b class=\"x\">kept</b>", "<b>kept</b> dropped <b class=\"x\">kept</b>"},
        {"<script>alert(1)</script><img src=\"http://example.invalid/p.png\">", "alert(1)"},
        {"&lt;img src=x&gt;", "<img src=x>"},
        {"<STRONG class=\"big\">Rules</Strong>", "<b>Rules</b>"},
        {"  \n ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::CleanContent(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.html;
}

TEST(Html, RichLabelsHonourBoldAndEscapeTheRest) {
    const struct {
        const char* text;
        const char* rich;
    } cases[] = {
        {"<b>Win</b> big", "<b>Win</b> big"},
        {"<b style=\"color:red\">x</b >", "<b>x</b>"},
        {"Tom & Jerry \"live\"", "Tom &amp; Jerry &quot;live&quot;"},
        {"line one\nline two", "line one<br>line two"},
        {"<img src=\"http://example.invalid/p.png\">", "&lt;img src=&quot;http://example.invalid/p.png&quot;&gt;"},
        {"<a href=x>link</a><br>", "&lt;a href=x&gt;link&lt;/a&gt;&lt;br&gt;"},
        {"<bold>", "&lt;bold&gt;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::BoldOnlyRichText(QString::fromUtf8(c.text)), QString::fromUtf8(c.rich)) << c.text;
}

TEST(Html, NoServerTextReachesALabelAsMarkupButBold) {
    const char* hostile[] = {
        "<p>&lt;img src=&quot;http://example.invalid/track.png&quot;&gt;</p>",
        "&#60;img src=x&#62;<img src=y><iframe src=z></iframe>",
        "<b onmouseover=\"x\">hi</b>&lt;b&gt;&lt;/b&gt;&lt;a href=&#34;x&#34;&gt;",
        "<<img src=x>img src=y>",
    };
    const QRegularExpression anyTag(QStringLiteral("<[^>]*>"));
    for (const char* html : hostile) {
        // The order matters: cleaning turns "&lt;img src=x&gt;" into "<img src=x>", and the second
        // call must then escape those brackets.
        const QString rich = Html::BoldOnlyRichText(Html::CleanContent(QString::fromUtf8(html)));
        for (auto it = anyTag.globalMatch(rich); it.hasNext();) {
            const QString tag = it.next().captured();
            // A line break is allowed besides bold because BoldOnlyRichText writes one for each
            // newline.
            EXPECT_TRUE(tag == "<b>" || tag == "</b>" || tag == "<br>") << html << " gave " << tag.toStdString();
        }
    }
}
