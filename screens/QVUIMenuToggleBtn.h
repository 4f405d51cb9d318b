// One option row: a wide picture with an option's name, its value and what that value means, for
// whatever its model reads and writes (the match options, the comfort settings). An editable row
// moves the option to its next value on every release of a touch it took and stores it at once;
// an information row shows the stored value on the pressed picture and takes no touches. The
// value lives in the settings store only: every text is read anew.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Label.h"
#include "engine/TouchHandler.h"
#include "screens/OptionRowModel.h"
#include "ui/QVUIObject.h"

class QVUIMenuToggleBtn;

// Told after a row stored a new value: the options screen's win target row shows the target
// stored for the win condition chosen.
class MenuToggleBtnProtocol {
public:
    virtual void menuToggled(QVUIMenuToggleBtn* toggle) = 0;

protected:
    virtual ~MenuToggleBtnProtocol() = default;
};

class QVUIMenuToggleBtn : public QVUIObject, public engine::TouchHandler {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kNameTag = 2;
    static constexpr int kValueTag = 3;
    static constexpr int kTipTag = 4;
    static constexpr int kTextZ = 100;

    // Editable: registers for touches at once. The listener may be null and is not owned.
    static QVUIMenuToggleBtn* create(OptionRowModel model, MenuToggleBtnProtocol* listener);
    static QVUIMenuToggleBtn* createInInfoMode(OptionRowModel model);

    void refreshOptionValue();
    void refreshTipValue();
    void findNextValueAndSet();
    void updateBackgroundImage(bool pressed);

    bool isInInfoMode() const { return infoMode_; }

    // A row that leaves the running scene takes no more touches.
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    // Wherever the finger is lifted: the press was this row's.
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    ~QVUIMenuToggleBtn() override = default;
    bool initWithModel(OptionRowModel model, MenuToggleBtnProtocol* listener);
    bool initInInfoModeWithModel(OptionRowModel model);

private:
    bool initRow(OptionRowModel model, MenuToggleBtnProtocol* listener, bool infoMode);
    void buildChildren();
    // Replaces the label under tag with one of text, centred at centreX (a share of the row's
    // width) and half-way up, fitted into a room given in shares of the row's size.
    void putText(int tag, const std::string& text, float centreX, engine::Size roomShare,
                 engine::TextAlignment alignment, engine::Color3B colour);

    OptionRowModel model_;
    MenuToggleBtnProtocol* listener_ = nullptr;  // null for none (always in information mode); not owned
    bool infoMode_ = false;
    float fontSize_ = 0.0f;
};
