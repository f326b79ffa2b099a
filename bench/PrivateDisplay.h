// PrivateDisplay.h: an X screen of the benchmark's own (Xvfb picks a free display number) and,
// once asked for, openbox managing it; both stop when the object goes.
#pragma once

#include <string>
#include <sys/types.h>

namespace zubi::bench {

class PrivateDisplay {
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Xvfb at 1280 x 1024 x 24; folder is openbox's home. False, with Why, when it does not come up.
    bool Start(const std::string& folder);
    bool StartWindowManager();
    const std::string& Name() const { return name_; } // ":N", for DISPLAY
    const std::string& Why() const { return why_; }

private:
    std::string folder_;
    std::string name_;
    std::string why_;
    pid_t server_ = -1;
    pid_t manager_ = -1;
};

} // namespace zubi::bench
