// A jointed cartoon figure drawn from a pose: the characters' frames and the
// large menu hero come from the same drawing at different scales, so Rodney
// looks the same everywhere.
#pragma once

struct BITMAP;

enum class face_kind { smile, blink, scared, shout, wink, grin, effort };

// Angles in degrees, 0 = straight down, positive = towards the facing
// direction (right). Index 0 is the far limb, 1 the near limb.
struct pose {
    float torso = 0;      // lean of the body
    float head = 0;       // extra tilt of the head
    float thigh[2] = {0, 0}, shin[2] = {0, 0};
    float upper_arm[2] = {0, 0}, forearm[2] = {0, 0};
    face_kind face = face_kind::smile;
};

struct look {
    int skin, hair, cap, cap_brim, shirt, shirt_trim, pants, shoe, shoe_trim;
    bool backwards_cap;  // Rodney wears his cap the other way round
    bool ponytail;
    float head_r;        // head radius in figure units
    float body_len;      // hip to neck
    float leg_len;       // thigh and shin each
    float arm_len;       // upper arm and forearm each
};

look rodney_look();
look mia_look();

struct figure_box {
    float left, top, right, bottom;  // extent around the hip, in figure units
};

// Draws the figure with its hip at (hx, hy) in pixels, `scale` pixels per unit.
void draw_figure(BITMAP* b, const pose& p, const look& l, float hx, float hy, float scale);
// The figure's extent for a pose (feet, hands and head), without outline.
figure_box figure_extent(const pose& p, const look& l);
