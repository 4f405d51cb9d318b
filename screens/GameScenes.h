// Tells the scene switcher how to build each screen that exists. The game calls it once before
// launch; the tests call it before they start the application.
#pragma once

void registerGameScenes();
