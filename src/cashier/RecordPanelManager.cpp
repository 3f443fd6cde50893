#include "cashier/RecordPanelManager.h"

#include "base/ApiAnswer.h"
#include "base/Dates.h"
#include "base/Log.h"
#include "base/Text.h"
#include "common/ApiClient.h"
#include "common/ApiEndpoints.h"
#include "engine/Engine.h"
#include "ui/LayoutGroup.h"

#include <algorithm>

namespace {

const QString NoText = QStringLiteral("-");

}  // namespace

void RecordPanelManager::OnCreate() {
    BindButtons(true);
    if (recordPopup)
        recordPopup->SetActive(false);
}

void RecordPanelManager::OnDestroy() { BindButtons(false); }

void RecordPanelManager::BindButtons(bool bind) {
    BindClicks(this, bind,
               {
                   {closeButton, &RecordPanelManager::CloseRecordPanel},
                   {paymentTabButton, &RecordPanelManager::SelectPayment},
                   {withdrawTabButton, &RecordPanelManager::SelectWithdraw},
                   {otherTabButton, &RecordPanelManager::SelectOther},
                   {previousButton, &RecordPanelManager::PreviousPage},
                   {nextButton, &RecordPanelManager::NextPage},
               });
}

QString RecordPanelManager::RecordType(RecordTabType tab) {
    switch (tab) {
        case RecordTabType::Payment:
            return QStringLiteral("DEPOSIT");
        case RecordTabType::Withdraw:
            return QStringLiteral("WITHDRAW");
        case RecordTabType::Other:
            return QStringLiteral("DAILY_BONUS");
    }
    return QStringLiteral("DEPOSIT");
}

// Opening, tabs and pages ----------------------------------------------------------------------------------

void RecordPanelManager::OpenRecordPanel() {
    if (!recordPopup) {
        Log::Error(QStringLiteral("RecordPopup reference missing!"));
        return;
    }
    recordPopup->SetActive(true);
    recordPopup->SetAsLastSibling();
    SelectTab(RecordTabType::Payment);
}

void RecordPanelManager::CloseRecordPanel() {
    ++historyRequestVersion;  // the running request's answer is dropped
    isHistoryLoading = false;
    ShowLoader(false);
    if (recordPopup)
        recordPopup->SetActive(false);
}

void RecordPanelManager::RefreshRecordPanel() {
    ++historyRequestVersion;
    isHistoryLoading = false;
    currentPage = 1;
    RemoveRows();
    LoadCurrentPage();
}

void RecordPanelManager::SelectTab(RecordTabType tab) {
    ++historyRequestVersion;
    currentTab = tab;
    isHistoryLoading = false;
    hasNextPage = false;
    currentPage = 1;
    totalPages = 1;
    DrawTabs();
    RemoveRows();
    ScrollToTop();
    LoadCurrentPage();
}

void RecordPanelManager::DrawTabs() {
    const std::pair<Picture*, RecordTabType> backgrounds[] = {
        {paymentSelectedBackground, RecordTabType::Payment},
        {withdrawSelectedBackground, RecordTabType::Withdraw},
        {otherSelectedBackground, RecordTabType::Other},
    };
    for (const auto& [background, tab] : backgrounds) {
        if (!background) {
            Log::Warning(QStringLiteral("Selected background reference missing."));
            continue;
        }
        if (!selectedTabSprite.isEmpty())
            background->SetSprite(selectedTabSprite);
        background->SetActive(tab == currentTab);
    }
}

void RecordPanelManager::PreviousPage() {
    if (isHistoryLoading || currentPage <= 1)
        return;
    --currentPage;
    LoadCurrentPage();
}

void RecordPanelManager::NextPage() {
    if (isHistoryLoading || !hasNextPage)
        return;
    ++currentPage;
    LoadCurrentPage();
}

// Loading ----------------------------------------------------------------------------------------------------

void RecordPanelManager::LoadCurrentPage() {
    if (isHistoryLoading)
        return;
    ApiClient* client = ApiClient::Instance();
    if (!client || !client->HasToken()) {
        Log::Error(client ? QStringLiteral("RecordPanelManager: AUTH_TOKEN available nahi hai.")
                          : QStringLiteral("RecordPanelManager: ApiClient available nahi hai."));
        ShowLoader(false);
        return;
    }
    isHistoryLoading = true;
    ShowLoader(true);
    RemoveRows();
    DrawPaging();
    const QString endpoint = QStringLiteral("%1?type=%2&page=%3&limit=%4")
                                 .arg(QLatin1String(ApiEndpoints::getHistory), RecordType(currentTab))
                                 .arg(currentPage)
                                 .arg(apiLimit);
    const int version = ++historyRequestVersion;
    client->Get(
        endpoint, this,
        [this, version](const QString& body) {
            if (version == historyRequestVersion)
                ApplyAnswer(body);
        },
        [this, version](const ApiError& error) {
            if (version == historyRequestVersion)
                ApplyError(error.message);
        },
        true);
}

void RecordPanelManager::ApplyAnswer(const QString& body) {
    isHistoryLoading = false;
    ShowLoader(false);
    const ApiAnswer answer(body);
    try {
        if (!answer.IsObject())
            throw Json::ReadError(answer.Error().toStdString());
        const ApiAnswer::Outcome outcome = answer.Judge(WhenAbsent::Fail);
        if (outcome == ApiAnswer::Outcome::Unreadable)
            throw Json::ReadError("success is not a boolean");
        if (outcome == ApiAnswer::Outcome::Failure) {
            Log::Error(answer.MessageOnly(QStringLiteral("Unable to load payment history.")));
            return EmptyList();
        }
        const Json::Value* data = Json::Find(answer.Root(), "data");
        if (!data || !data->is_object())
            return EmptyList();
        RemoveRows();
        const Json::Value* records = Json::Find(*data, "records");
        if (!records || !records->is_array() || records->empty()) {
            Log::Info(QStringLiteral("No payment history found for type: ") + RecordType(currentTab));
            ReadPagination(*data);
            DrawPaging();
            return;
        }
        // A page holds what was asked for, whatever the server sends: a row a record of a page of thousands
        // would hold the window.
        std::vector<RecordData> rows;
        for (const Json::Value& record : *records) {
            if (int(rows.size()) >= std::max(1, apiLimit))
                break;
            rows.push_back(ReadRecord(record, currentTab));
        }
        for (const RecordData& row : rows)
            MakeRow(row);
        ReadPagination(*data);
        DrawPaging();
        ScrollToTop();
        layoutRoutine.Start(this, RefreshLayout());
    } catch (const Json::ReadError& failure) {
        Log::Error(QStringLiteral("PAYMENT HISTORY PARSE ERROR -> ") + QString::fromUtf8(failure.what()));
        EmptyList();
    }
}

void RecordPanelManager::ApplyError(const QString& error) {
    isHistoryLoading = false;
    ShowLoader(false);
    RemoveRows();
    hasNextPage = false;
    DrawPaging();
    Log::Error(QStringLiteral("RecordPanelManager: payment history error: ") + error);
}

void RecordPanelManager::EmptyList() {
    RemoveRows();
    hasNextPage = false;
    totalPages = 1;
    DrawPaging();
}

RecordPanelManager::RecordData RecordPanelManager::ReadRecord(const Json::Value& record, RecordTabType tab) {
    if (!record.is_object())
        throw Json::ReadError("a record is not an object");
    QString order = Json::Text(record, "orderId", Json::Text(record, "_id", NoText));
    const QString amount = Json::Text(record, "amount", QStringLiteral("0"));
    QString time = NoText;
    if (Json::Find(record, "createdAt")) {
        time = Dates::LocalText(Json::Text(record, "createdAt"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                Dates::Unzoned::Local);
        if (IsBlank(time))
            time = NoText;
    }
    QString status = Json::Text(record, "status", NoText);
    if (tab == RecordTabType::Other && (IsBlank(status) || status == NoText))
        status = QStringLiteral("Bonus");
    return RecordData(std::move(order), amount, std::move(time), std::move(status));
}

void RecordPanelManager::ReadPagination(const Json::Value& data) {
    const Json::Value* pagination = Json::Find(data, "pagination");
    if (pagination && pagination->is_object()) {
        currentPage = Json::Int(*pagination, "page", 1);
        totalPages = std::max(1, Json::Int(*pagination, "totalPages", 0));
        hasNextPage = currentPage < totalPages;
    } else {
        hasNextPage = false;
        currentPage = totalPages = 1;
    }
}

// Rows --------------------------------------------------------------------------------------------------------

void RecordPanelManager::MakeRow(const RecordData& record) {
    if (!recordRowTemplate) {
        Log::Error(QStringLiteral("RecordRowTemplate assign nahi hai!"));
        return;
    }
    if (!content) {
        Log::Error(QStringLiteral("Content assign nahi hai!"));
        return;
    }
    SceneObject* row = Engine::Current()->Instantiate(recordRowTemplate, content);
    if (!row)
        return;
    row->SetName(QStringLiteral("RecordRow_") + record.orderNumber);
    row->SetActive(true);
    const std::pair<const char*, const QString*> fields[] = {
        {"OrderNumberText", &record.orderNumber},
        {"AmountText", &record.amount},
        {"TimeText", &record.time},
        {"StatusText", &record.status},
    };
    const auto labels = row->FindAllInChildren<Label>(true);
    for (const auto& [name, value] : fields) {
        const auto found = std::find_if(labels.begin(), labels.end(), [name = name](const Label* label) {
            return label->Name() == QLatin1String(name);
        });
        if (found == labels.end()) {
            Log::Warning(QLatin1String(name) + QStringLiteral(" not found inside ") + row->Name());
            continue;
        }
        (*found)->SetText(*value);
    }
    spawnedRows.emplace_back(row);
}

void RecordPanelManager::RemoveRows() {
    if (!content)
        return;
    const auto children = content->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetActive(false);  // gone from the list at once, deleted at the end of the frame
        Engine::Current()->Destroy(*it);
    }
    spawnedRows.clear();
}

void RecordPanelManager::DrawPaging() {
    if (pageNumberText)
        pageNumberText->SetText(QString::number(currentPage));
    if (previousButton)
        previousButton->SetInteractable(!isHistoryLoading && currentPage > 1);
    if (nextButton)
        nextButton->SetInteractable(!isHistoryLoading && hasNextPage);
}

void RecordPanelManager::ScrollToTop() {
    if (!scrollRect)
        return;
    Engine::Current()->UpdateLayouts();
    scrollRect->ScrollToTop();
}

void RecordPanelManager::ShowLoader(bool show) {
    if (!loaderPanel)
        return;
    loaderPanel->SetActive(show);
    if (show)
        loaderPanel->SetAsLastSibling();
}

Routine RecordPanelManager::RefreshLayout() {
    co_await NextFrame();
    Engine* engine = Engine::Current();
    engine->UpdateLayouts();
    if (content) {
        if (auto* layout = content->GetComponent<LayoutGroup>())
            layout->Rebuild();
        engine->UpdateLayouts();
    }
    if (scrollRect) {
        scrollRect->StopMovement();
        scrollRect->ScrollToTop();
    }
    layoutRoutine.Clear();
}
