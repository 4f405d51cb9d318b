// The window tests' application: one scene with a picture whose bottom left corner is at (40, 30)
// in engine points and, if asked, a white label centred at (160, 200).
#pragma once

#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace platformtest {

class PictureApplication final : public engine::Application {
public:
    explicit PictureApplication(std::string picture, std::string label = "")
        : picture_(std::move(picture)), label_(std::move(label)) {}
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* sprite = engine::Sprite::create(picture_);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(40, 30);
        scene->addChild(sprite);
        if (!label_.empty()) {
            engine::Label* label = engine::Label::create(label_, "Arial", 24);
            label->setPosition(160, 200);
            scene->addChild(label);
        }
        engine::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::string picture_;
    std::string label_;
};

}  // namespace platformtest
