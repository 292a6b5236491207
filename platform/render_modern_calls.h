// The modern renderer as the frame renderer reaches it. Until the modern
// renderer is built, render_modern_absent.cpp answers for it: it never has a
// scene and declines every frame, so the faithful frame is always shown.
#pragma once

struct SDL_Renderer;

void modern_on_open(SDL_Renderer* renderer);
void modern_on_close();
// True while a game scene is being shown (interpolation keeps frames due).
bool modern_scene_active();
// Draws the frame; false when there is nothing to draw (faithful instead).
bool modern_draw_frame(SDL_Renderer* renderer);
