// Calls from the game into its host (the Java activity on a phone).
//
// Methods are named by class path ("com/brevona/grubbins/grubbins"), method
// name and type signature ("()Lcom/brevona/grubbins/grubbins;"). Every call
// returns whether the host had the method and it was called; a missing class
// or method makes the call do nothing. The front functions below write the
// trace event "host METHOD" for every call, found or not, and forward to the
// installed bridge. Without a host (desktop and headless players) the default
// desktop bridge does nothing else and reports false.
//
// Game thread only.
#pragma once

#include <memory>
#include <string>

namespace engine {

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Short name for logs: "desktop", "jni".
    virtual const char* name() const = 0;

    // A static method without arguments; whatever it returns is dropped.
    virtual bool callStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature) = 0;

    // A static method without arguments that returns an object, then on that
    // object an instance method without arguments returning void, looked up
    // on the same class. False when either is missing or the object is null.
    virtual bool callStaticThenInstance(const std::string& classPath, const std::string& staticMethod,
                                        const std::string& staticSignature, const std::string& instanceMethod,
                                        const std::string& instanceSignature) = 0;

    // A static void method taking one string.
    virtual bool callStaticWithString(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::string& argument) = 0;
};

// No host: every call reports false.
class DesktopHostBridge final : public HostBridge {
public:
    const char* name() const override { return "desktop"; }
    bool callStatic(const std::string&, const std::string&, const std::string&) override { return false; }
    bool callStaticThenInstance(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&) override {
        return false;
    }
    bool callStaticWithString(const std::string&, const std::string&, const std::string&,
                              const std::string&) override {
        return false;
    }
};

// Installs the bridge that the front forwards to; null restores the desktop bridge.
void setHostBridge(std::unique_ptr<HostBridge> bridge);
HostBridge& hostBridge();

// The front: traces "host METHOD" and forwards. The two-step call traces both
// method names, the static one first.
bool hostCallStatic(const std::string& classPath, const std::string& method, const std::string& signature);
bool hostCallStaticThenInstance(const std::string& classPath, const std::string& staticMethod,
                                const std::string& staticSignature, const std::string& instanceMethod,
                                const std::string& instanceSignature);
bool hostCallStaticWithString(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::string& argument);

}  // namespace engine
