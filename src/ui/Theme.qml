pragma Singleton
import QtQuick
import Zorvik.Ui

// The one theme: deep indigo to plum grounds, gold frames and headings, green for money and go, red for
// danger; Dragon blue, Tiger red-orange, Tie green.
QtObject {
    readonly property color groundDeep: "#140B2E"
    readonly property color ground: "#2A0F3D"
    readonly property color groundLight: "#3B1450"
    readonly property color gold: "#F5C451"
    readonly property color goldDark: "#B8862B"
    readonly property color goldLight: "#FFE7A3"
    readonly property color money: "#2FD17A"
    readonly property color moneyDark: "#14894A"
    readonly property color danger: "#E5484D"
    readonly property color dragon: "#2F7BFF"
    readonly property color dragonDark: "#1B4DB8"
    readonly property color tiger: "#FF5A1F"
    readonly property color tigerDark: "#C2360B"
    readonly property color tie: "#25C26E"
    readonly property color tieDark: "#137A43"
    readonly property color text: "#FFFFFF"
    readonly property color textMuted: "#B9A8D9"
    readonly property color dim: "#B0080414"
    // The sunken well near its top and bottom edges, where a scrolling text fades into it.
    readonly property color wellTop: "#110826"
    readonly property color wellBottom: "#1A0B30"

    readonly property string bodyFont: "Inter Tabular"
    readonly property string displayFont: "League Spartan"

    readonly property int small: 18     // the smallest text a player must read
    readonly property int body: 22
    readonly property int heading: 30
    readonly property int title: 44

    // Built-in pictures and sounds, made at build time from assets/.
    function art(name) { return "qrc:/art/" + name + ".png" }
    // The address that shows a picture: the larger of a built-in picture's two files where the canvas is scaled
    // up, decoded off the main thread.
    function shown(sprite) { return PictureScale.Shown(sprite, PictureScale.sharp) }
    // The same, for an Image drawn with `mipmap: true`: the picture then comes with its smaller steps.
    function shownMipmapped(sprite) { return PictureScale.Shown(sprite, PictureScale.sharp, "white", true) }
    // A nine-sliced picture's larger file goes through Qt's own loader, which keeps its border in canvas units.
    function shownSliced(sprite) { return PictureScale.sharp ? PictureScale.SharperFile(sprite) : PictureScale.Shown(sprite, false) }
    // The player's avatar until a picture of their own arrives, the same in the lobby and at both tables.
    readonly property string defaultAvatar: art("common/avatar_default")
    function sound(name) { return "qrc:/sounds/" + name + ".wav" }
}
