#include "SoarixTable.h"

#include "soarix/SoarixRules.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSGGeometryNode>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

// What the table costs, measured and printed: our own work in a frame (the engine's step with the round's
// events, and the curve's mesh at 500 segments; not the scene graph's own nodes nor the rasterising), and a
// cash-out from the tap's release until the request is handed to the network and until the server has it.
// The checks make sure that the figures measure what they say.
TEST_F(SoarixTable, MeasuresTheFrameAtFiveHundredSegmentsAndTheCashOut) {
    Betting("r1");
    PlaceAccepted("b1");
    TakeOff("r1");
    SoarixGraphGraphic* graph = table->round.graphGraphic;
    QSGGeometryNode* node = nullptr;
    std::vector<double> frames;
    QElapsedTimer clock;
    for (int i = 0; i < 3600; ++i) {
        const double seconds = 28 + i / 60.0;
        clock.start();
        if (i % 6 == 0)  // the server sends ten multipliers a second
            Fly("r1", std::exp(Soarix::Growth * seconds / 2), seconds);
        else
            Step();
        node = graph->BuildCurveNode(node);
        frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    ASSERT_EQ(graph->SegmentCount(), 500);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->geometry()->vertexCount(), 501 * 8);
    delete node;
    std::cout << "frame work at 500 segments over " << frames.size() << " frames: p50 " << Percentile(frames, 0.5)
              << " ms, p99 " << Percentile(frames, 0.99) << " ms, max " << Percentile(frames, 1) << " ms\n";

    double handed = 0;
    Log::SetSink([&](Log::Level, const QString& line) {
        if (line.contains("SOARIX API POST") && line.contains("soarix/cashout"))
            handed = double(clock.nsecsElapsed()) / 1e6;
        log << line;
    });
    std::vector<double> toNetwork, handler, toServer;
    for (int round = 2; round < 22; ++round) {
        const QString id = QStringLiteral("r%1").arg(round);
        Betting(id);
        PlaceAccepted(QStringLiteral("b%1").arg(round));
        TakeOff(id);
        Fly(id, 1.5, 2.3);
        const QPoint at = table->bet.betButton->WindowRect().center().toPoint();
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        Step();
        handed = -1;
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        clock.start();
        QCoreApplication::sendEvent(window.get(), &release);
        handler.push_back(double(clock.nsecsElapsed()) / 1e6);
        ASSERT_GE(handed, 0) << "sent within the release";
        toNetwork.push_back(handed);
        ASSERT_TRUE(WaitUntil([&] { return !waiting.empty() && waiting.back().path == "soarix/cashout"; }));
        toServer.push_back(double(clock.nsecsElapsed()) / 1e6);
        ASSERT_TRUE(Answer("soarix/cashout", R"({"success":true,"data":{"winAmount":15}})"));
        ASSERT_TRUE(Answer("auth/user-wallet", Wallet(5000)));
        Crash(id, 1.6);
    }
    std::cout << "cash-out over " << toNetwork.size() << " taps: handed to the network after p50 "
              << Percentile(toNetwork, 0.5) << " ms (max " << Percentile(toNetwork, 1)
              << " ms); the release's handling ends after p50 " << Percentile(handler, 0.5) << " ms (max "
              << Percentile(handler, 1) << " ms); at the loopback server after p50 " << Percentile(toServer, 0.5)
              << " ms (max " << Percentile(toServer, 1) << " ms)\n";
}

}  // namespace
