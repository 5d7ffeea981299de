// The host bridge inside a Java VM: each call looks its method up through
// JavaInterop and calls it, so a missing class or method does nothing, reports
// false and leaves no exception pending.
//
// Game thread only (the host's renderer thread).
#pragma once

#include "engine/host_bridge.h"

namespace engine {

class JniHostBridge final : public HostBridge {
public:
    const char* name() const override { return "jni"; }
    bool callStatic(const std::string& classPath, const std::string& method, const std::string& signature) override;
    bool callStaticThenInstance(const std::string& classPath, const std::string& staticMethod,
                                const std::string& staticSignature, const std::string& instanceMethod,
                                const std::string& instanceSignature) override;
    bool callStaticWithString(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::string& argument) override;
};

}  // namespace engine
