// The art gallery: every frame in the sprite-frame cache, a page at a time, each picture fitted
// into a cell of a grid with its name and size beneath. A tap on the right half of the window
// shows the next page, on the left half the previous one; both wrap.
#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/TouchHandler.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace app {

class GalleryLayer : public engine::Layer, public engine::TouchHandler {
public:
    static constexpr int kHeaderTag = 1;
    static constexpr int kFirstCellTag = 100;  // cell i of the page has tag kFirstCellTag + i

    // A scene holding a new gallery at page `page` (from 1).
    static engine::Scene* scene(int page);
    static GalleryLayer* create(int page);

    int page() const { return page_; }  // from 1
    int pageCount() const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellsPerPage() const { return columns_ * rows_; }
    const std::vector<std::string>& frameNames() const { return names_; }
    // Any page number; it wraps into 1..pageCount().
    void showPage(int page);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    ~GalleryLayer() override;
    bool initWithPage(int page);

private:
    void layoutGrid();
    void addCell(int index, const std::string& name);

    std::vector<std::string> names_;  // every frame, sorted
    int page_ = 1;
    int columns_ = 1;
    int rows_ = 1;
    float headerHeight_ = 0.0f;
    float nameFontSize_ = 0.0f;
};

}  // namespace app
