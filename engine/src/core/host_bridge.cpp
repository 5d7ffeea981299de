// The host-call front: one trace line per call, then the installed bridge.
#include "engine/host_bridge.h"

#include "engine/log.h"

namespace engine {
namespace {

// Passes host calls to one installed HostBridge, tracing the method names before each call. The
// pointer here owns the bridge; it starts as a DesktopHostBridge, and setting null installs a new
// one, so hostBridge() has an object to return. A reference from hostBridge() lasts only until the
// next setHostBridge, which destroys the old bridge.
std::unique_ptr<HostBridge>& installed() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<DesktopHostBridge>();
    return bridge;
}

}  // namespace

void setHostBridge(std::unique_ptr<HostBridge> bridge) {
    installed() = bridge ? std::move(bridge) : std::make_unique<DesktopHostBridge>();
}

HostBridge& hostBridge() { return *installed(); }

bool hostCallStatic(const std::string& classPath, const std::string& method, const std::string& signature) {
    traceEvent("host", method);
    return hostBridge().callStatic(classPath, method, signature);
}

bool hostCallStaticThenInstance(const std::string& classPath, const std::string& staticMethod,
                                const std::string& staticSignature, const std::string& instanceMethod,
                                const std::string& instanceSignature) {
    // Both names are traced before the call, so the instance method appears in the trace even if
    // the static step fails.
    traceEvent("host", staticMethod);
    traceEvent("host", instanceMethod);
    return hostBridge().callStaticThenInstance(classPath, staticMethod, staticSignature, instanceMethod,
                                               instanceSignature);
}

bool hostCallStaticWithString(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::string& argument) {
    traceEvent("host", method);
    return hostBridge().callStaticWithString(classPath, method, signature, argument);
}

}  // namespace engine
