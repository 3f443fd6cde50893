import Zorvik.Engine
import Zorvik.Ui
import Zorvik.Cashier

// A scene that holds the payment page alone, for the tests in the real browser.
SceneObject {
    name: "PaymentTest"
    fill: true
    SceneObject {
        name: "Payment"
        fill: true
        ManualPaymentWebView { backIconSprite: Theme.art("cashier/payment_back") }
    }
}
