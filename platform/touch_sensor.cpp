// Tilt steering: the accelerometer, open only while the tilt scheme is
// chosen and a finger has touched the screen, and the direction it gives.
#include <SDL3/SDL.h>

#include "platform/touch.h"
#include "platform/touch_state.h"

namespace {

void open_accelerometer()
{
    if (!(SDL_WasInit(SDL_INIT_SENSOR) & SDL_INIT_SENSOR) && !SDL_InitSubSystem(SDL_INIT_SENSOR)) {
        SDL_Log("touch: no accelerometer, tilt controls unavailable");
        return;
    }
    int count = 0;
    SDL_SensorID* ids = SDL_GetSensors(&count);
    for (int i = 0; ids && i < count && !g_touch.accel; ++i) {
        if (SDL_GetSensorTypeForID(ids[i]) == SDL_SENSOR_ACCEL)
            g_touch.accel = SDL_OpenSensor(ids[i]);
    }
    SDL_free(ids);
    if (!g_touch.accel)
        SDL_Log("touch: no accelerometer, tilt controls unavailable");
}

// The reading along the axis that runs left to right on the screen as the
// player holds the device.
float steering_axis(const float* data)
{
    switch (SDL_GetCurrentDisplayOrientation(SDL_GetPrimaryDisplay())) {
    case SDL_ORIENTATION_LANDSCAPE:
        return -data[1];
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return data[1];
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return data[0];
    default:
        return -data[0];
    }
}

}  // namespace

void touch_sensor_close()
{
    if (g_touch.accel) {
        SDL_CloseSensor(g_touch.accel);
        g_touch.accel = nullptr;
    }
    g_touch.tilt_dir = 0;
}

void touch_sensor_sync()
{
    if (g_touch.scheme == TOUCH_SCHEME_TILT && g_touch.seen) {
        if (!g_touch.accel)
            open_accelerometer();
    } else {
        touch_sensor_close();
    }
}

bool touch_accelerometer_open() { return g_touch.accel != nullptr; }

int touch_tilt_direction(int current, float t)
{
    if (t > 1.6f)
        return -1;
    if (t < -1.6f)
        return 1;
    if (t > -0.9f && t < 0.9f)
        return 0;
    return current;  // between the bands the direction holds
}

void touch_apply_tilt(float t)
{
    int dir = touch_tilt_direction(g_touch.tilt_dir, t);
    if (dir != g_touch.tilt_dir) {
        g_touch.tilt_dir = dir;
        g_touch.dirty = true;
    }
}

void touch_sensor_on_event(const SDL_Event* ev)
{
    if (!g_touch.accel || ev->sensor.which != SDL_GetSensorID(g_touch.accel))
        return;
    touch_apply_tilt(steering_axis(ev->sensor.data));
}
