// The temporary folder of the browser formpilot starts: "formpilot-XXXXXX" in $TMPDIR (else
// /tmp), with the browser's profile, its temporary files and the driver's log.
//
// Nothing of a run is to stay behind. A run that closes its browser removes the folder itself,
// and the driver's watcher removes it should formpilot die. A browser left open for the user
// (no "c") goes on using its profile: the watcher removes the folder once the user has closed
// it. Should even that not happen (the watcher ended with the user's session, say), the next
// run finds the folder abandoned and removes it: a folder is abandoned when no run holds the
// lock on its "lock" file and no browser runs on its profile.
#pragma once

#include <sys/types.h>

#include <string>

class CBrowserFolder {
public:
    CBrowserFolder() = default;
    // Lets go of the lock; the folder stays (Remove() removes it).
    ~CBrowserFolder();
    CBrowserFolder(const CBrowserFolder&) = delete;
    CBrowserFolder& operator=(const CBrowserFolder&) = delete;

    // Makes a new folder under `parent`, locked for this run, with the empty folders "profile"
    // and "tmp"; false with `error` when it cannot.
    bool Create(const std::string& parent, std::string& error);

    const std::string& Path() const { return m_path; }
    std::string Profile() const { return m_path + "/profile"; }
    std::string TemporaryFiles() const { return m_path + "/tmp"; }

    // The browser running on the profile, 0 when none is.
    pid_t BrowserPid() const;

    // Removes the folder and lets go of the lock.
    void Remove();
    // Lets go of the lock and forgets the folder, which stays for someone else to remove.
    void Release();

private:
    std::string m_path;
    int m_lockFd = -1;
};

// The browser whose profile is `profile`, as the lock link the browser keeps in it says
// ("SingletonLock", pointing to "host-PID"), if that process still runs on that profile; else 0.
pid_t BrowserOnProfile(const std::string& profile);

// Removes the folders of earlier runs in `parent` that are abandoned; the number removed.
// Folders of other users, and folders without a lock file (made by another program, or by a
// run that has only just begun), are left alone.
int RemoveAbandonedBrowserFolders(const std::string& parent);
