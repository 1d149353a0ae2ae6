#pragma once
// File permissions that hold for the superuser too while it lives: the calling thread drops the
// capabilities that let it read and search past them from its effective set, and takes them back
// afterwards. An ordinary user has none of them, and nothing changes. Lets a test meet a file it may
// not read whoever runs it.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace karvo::test {

class FileAccessAsUser {
public:
    FileAccessAsUser() {
        if (!Get(old_)) return;
        __user_cap_data_struct lowered[2] = {old_[0], old_[1]};
        lowered[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH));
        lowered_ = Set(lowered);
    }
    ~FileAccessAsUser() {
        if (lowered_) Set(old_);
    }
    FileAccessAsUser(const FileAccessAsUser&) = delete;
    FileAccessAsUser& operator=(const FileAccessAsUser&) = delete;

private:
    static unsigned Bit(int capability) { return 1u << capability; }
    static bool Get(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool Set(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct old_[2]{};
    bool lowered_ = false;
};

} // namespace karvo::test
