#pragma once

#include <QString>
#include <QStringView>

// Server texts that arrive as HTML: policies, notices, game rules, mail.
namespace Html {

// Named references (&amp; &nbsp; &rsquo; and the rest of HTML 4) and numeric ones (&#8377; &#x20B9;). An unknown
// name, a reference without its semicolon, or a number that is no character is left as written.
QString DecodeEntities(QStringView text);

// A content text made readable: "</p>" becomes a blank line, "<br>" a line break, <strong> bold, every other tag
// but a lower-case <b> is dropped, references are decoded, "[citation:N]" marks dropped, three or more line
// breaks in a row shortened to two and the ends trimmed. The result is text with <b> and </b> in it, not markup:
// a tag written with references ("&lt;img&gt;") comes out as those characters.
QString CleanContent(QStringView html);

// What a rich label is given: <b> and </b> stay bold (their attributes dropped), line breaks stay, and every other
// character is escaped, so that no text from the server can load a picture, follow a link or change the look.
QString BoldOnlyRichText(QStringView text);

}  // namespace Html
