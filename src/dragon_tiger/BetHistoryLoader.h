#pragma once

#include "base/Json.h"
#include "dragon_tiger/TablePart.h"

// Fills the result strip from the server's bet history: at the table's start, after every connect and once per
// new round. Loads never overlap: one asked for meanwhile runs once the current one ends.
class BetHistoryLoader : public TablePart {
    Q_OBJECT
    QML_ANONYMOUS

public:
    bool betHistoryApiLoading = false;
    bool betHistoryRefreshPending = false;
    QString lastBetHistoryRefreshRoundKey;

    void LoadBetHistoryFromAPI();
    void RefreshBetHistoryForRound(const QString& roundKey);
    // Rebuilds the strip from an answer; the strip stays as it is when the answer holds no list.
    void ApplyAnswer(const Json::Value& answer);

private:
    void RunPending();
};
