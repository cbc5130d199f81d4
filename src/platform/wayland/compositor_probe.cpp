/*
 * Connects, lists the compositor's globals in one roundtrip and notes whether a seat is among
 * them. The listener writes through its data pointer into a local offer, which is complete once
 * the roundtrip returns, since the server answers the registry request first.
 */
#include "platform/wayland/compositor_probe.hpp"

#include <wayland-client.h>

#include <cstring>
#include <memory>

namespace zuduzoze::wayland {

namespace {

struct Disconnect {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

struct DestroyRegistry {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};

void announced(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    auto& offer = *static_cast<CompositorOffer*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        offer.seat = true;
    }
}

// libwayland aborts on an event whose handler is null, so this one must exist.
void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{announced, withdrawn};

}  // namespace

std::optional<CompositorOffer> probeCompositor() {
    const std::unique_ptr<wl_display, Disconnect> display(wl_display_connect(nullptr));
    if (!display) {
        return std::nullopt;
    }
    // Declared after the display so that it is destroyed first, while its connection still exists.
    const std::unique_ptr<wl_registry, DestroyRegistry> registry(
        wl_display_get_registry(display.get()));
    CompositorOffer offer;
    if (!registry || wl_registry_add_listener(registry.get(), &registryListener, &offer) != 0 ||
        wl_display_roundtrip(display.get()) < 0) {
        return std::nullopt;
    }
    return offer;
}

}  // namespace zuduzoze::wayland
