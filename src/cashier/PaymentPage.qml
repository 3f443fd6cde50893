import QtQuick
import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Cashier

// The payment page's holder: always active, so that a payment outlives the wallet's hiding.
SceneObject {
    name: "PaymentPage"
    fill: true
    property alias payment: controller
    ManualPaymentWebView { id: controller; backIconSprite: Theme.art("cashier/payment_back") }
}
