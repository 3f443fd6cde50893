#pragma once

class Engine;

// Every scene of the app, by name.
void RegisterScenes(Engine& engine);
