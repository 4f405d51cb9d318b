// The player's record: how many matches were played and won, the winning streaks, the points a
// round won brings, the matches of each strength, number of players and win condition, a chart
// of the win rate over the last matches, and, on the pages after, the last matches one by one.
// A back button (and Escape) returns to the menu; a reset button asks first, then forgets the
// records (and nothing else) and shows the screen empty.
#pragma once

#include <string>

#include "engine/Label.h"
#include "services/MatchStatistics.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class QVUIGameButton;

class QVUILStatsLayer : public QVUILBaseLayer, public ButtonDelegate {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kBackButtonTag = 10;
    static constexpr int kNextPageTag = 11;
    static constexpr int kResetTag = 12;
    static constexpr int kHeadingTag = 20;
    static constexpr int kPageTag = 21;  // the page's texts and the chart lie on it
    static constexpr int kChartTag = 22;  // on the first page: a bar for each match of the trend
    static constexpr int kQuestionTag = 30;
    static constexpr int kMatchesPerPage = 10;

    static engine::Scene* scene();
    static QVUILStatsLayer* create();

    void onGameButtonClick(QVUIGameButton* button) override;

    // The first page shows the figures, each after it up to ten of the last matches.
    int pageCount() const;
    int page() const { return page_; }

protected:
    ~QVUILStatsLayer() override = default;
    bool init() override;

private:
    void showPage(int page);
    void showEmpty(engine::Node* page);
    void showFigures(engine::Node* page);
    void showMatches(engine::Node* page, int first);
    void addChart(engine::Node* page, engine::Rect area);
    engine::Label* addText(engine::Node* parent, const std::string& text, float fontSize, engine::Rect box,
                           engine::TextAlignment alignment);
    QVUIGameButton* addPill(int tag, std::string& label, const char* key);
    void askToForget();
    void answerForget(bool yes);
    // Shown and taking touches, or hidden and deaf while the question is open or the screen goes.
    void setButtonsTakeTouches(bool take);

    MatchStatistics stats_;
    int page_ = 0;
    float rowFontSize_ = 0.0f;
    // The buttons keep pointers to their labels: these live as long as the buttons.
    std::string nextText_;
    std::string resetText_;
};
