#pragma once

#include "base/Json.h"
#include "engine/Component.h"
#include "engine/SceneProperty.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Picture.h"
#include "ui/ScrollView.h"

#include <QQmlComponent>

#include <vector>

// The records popup: the player's deposits, withdrawals and daily bonuses, one tab each, a page of rows at a
// time. The player may switch tabs, turn pages or close it while a page loads, so every request carries a
// version and only the answer to the latest one is applied. Failures are logged only; the list stays empty.
class RecordPanelManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    SCENE_VALUE(int, apiLimit, 10)  // records a page
    SCENE_REF(SceneObject, recordPopup)
    SCENE_REF(Button, closeButton)
    SCENE_REF(SceneObject, loaderPanel)
    SCENE_REF(Button, paymentTabButton)
    SCENE_REF(Button, withdrawTabButton)
    SCENE_REF(Button, otherTabButton)
    SCENE_REF(Picture, paymentSelectedBackground)
    SCENE_REF(Picture, withdrawSelectedBackground)
    SCENE_REF(Picture, otherSelectedBackground)
    SCENE_VALUE(QUrl, selectedTabSprite, QUrl())
    SCENE_REF(SceneObject, content)
    SCENE_REF(QQmlComponent, recordRowTemplate)
    SCENE_REF(ScrollView, scrollRect)
    SCENE_REF(Button, previousButton)
    SCENE_REF(Button, nextButton)
    SCENE_REF(Label, pageNumberText)

public:
    enum class RecordTabType { Payment = 0, Withdraw = 1, Other = 2 };
    Q_ENUM(RecordTabType)

    struct RecordData {
        RecordData(QString orderNumber, QString amount, QString time, QString status)
            : orderNumber(std::move(orderNumber)),
              amount(std::move(amount)),
              time(std::move(time)),
              status(std::move(status)) {}
        QString orderNumber;
        QString amount;
        QString time;
        QString status;
    };

    RecordTabType currentTab = RecordTabType::Payment;
    int currentPage = 1;
    int totalPages = 1;
    bool hasNextPage = false;
    bool isHistoryLoading = false;
    int historyRequestVersion = 0;
    std::vector<QPointer<SceneObject>> spawnedRows;

    Q_INVOKABLE void OpenRecordPanel();
    Q_INVOKABLE void CloseRecordPanel();
    Q_INVOKABLE void PreviousPage();
    Q_INVOKABLE void NextPage();
    Q_INVOKABLE void RefreshRecordPanel();
    void SelectTab(RecordTabType tab);

    static QString RecordType(RecordTabType tab);  // "DEPOSIT", "WITHDRAW", "DAILY_BONUS"
    // One record as its row shows it; throws Json::ReadError for a record that cannot be read.
    static RecordData ReadRecord(const Json::Value& record, RecordTabType tab);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BindButtons(bool bind);
    void SelectPayment() { SelectTab(RecordTabType::Payment); }
    void SelectWithdraw() { SelectTab(RecordTabType::Withdraw); }
    void SelectOther() { SelectTab(RecordTabType::Other); }
    void DrawTabs();
    void LoadCurrentPage();
    void ApplyAnswer(const QString& body);
    void ApplyError(const QString& error);
    void EmptyList();
    void MakeRow(const RecordData& record);
    void ReadPagination(const Json::Value& data);
    void DrawPaging();
    void RemoveRows();
    void ScrollToTop();
    void ShowLoader(bool show);
    Routine RefreshLayout();

    RoutineHandle layoutRoutine;
};
