#pragma once
// The auto-entry helper (EasyAutoEntryClass): forms register their text
// entries under the procedure's name; what a user types in a registered
// entry is remembered and offered again, to every user of the store, as a
// completion of what is typed there later.
//
// Because the store is shared by every user, it never holds a secret: an
// entry registered as secret (tax ids, bank routing and account numbers) is
// refused, anything stored for it before is removed, and nothing typed in it
// is ever kept.
//
// The store is an SQLite database in the file the caller names (by custom
// "EasyAutoEntry.tps"); each change is one transaction, so a crash never
// leaves it half written, and several processes may share it. One object
// serves every thread.
//
// Auto entry is a help, never a reason to stop a window: a store that cannot
// be opened, read or written (a folder not writable, a damaged file, a full
// disk) turns auto entry off for the rest of the session, with one message
// "Auto Entry Off" giving the cause.

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace kits {

// The store cannot be opened, read or written; what() names the file and the
// cause. Met inside the class only: it turns auto entry off.
struct AutoEntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Entry { Plain, Secret };

class EasyAutoEntryClass {
public:
    EasyAutoEntryClass();
    ~EasyAutoEntryClass();
    EasyAutoEntryClass(const EasyAutoEntryClass&) = delete;
    EasyAutoEntryClass& operator=(const EasyAutoEntryClass&) = delete;

    // Names the store file ("\" or "/" separated; relative to the thread's
    // current folder) and closes the one in use. The store is opened, and
    // created when new, on first use. The text and the flag are the callers'
    // fixed values ("" and 1) and change nothing here.
    void InitGlobals(std::string_view storeFile, std::string_view text, int flag);
    // On: entries are remembered and offered. Off: neither. The number is
    // the callers' fixed value (0) and changes nothing here. Starts on.
    void SetStatus(bool on, int number);
    bool isOn() const;

    // Registers an entry of a procedure. A secret entry is refused (false),
    // loses any registration it had, and whatever the store holds for it is
    // removed.
    bool registerEntry(std::string_view procedure, std::string_view entry, Entry kind = Entry::Plain);
    // Gives up one registration of an entry, as the window or list cell that
    // made it closes. Registrations are counted: the entry stays registered
    // while another open window (on any thread) still holds one. What the
    // store keeps for the entry stays for the next registration.
    void unregisterEntry(std::string_view procedure, std::string_view entry);
    bool isRegistered(std::string_view procedure, std::string_view entry) const;
    // Keeps what was typed in a registered entry (trailing blanks removed;
    // blank text is not kept). Does nothing while off or for an entry that is
    // not registered.
    void remember(std::string_view procedure, std::string_view entry, std::string_view typed);
    // What was kept for a registered entry that starts with `prefix` (letter
    // case aside), the most recently typed first; nothing while off or for an
    // entry that is not registered.
    std::vector<std::string> suggest(std::string_view procedure, std::string_view entry,
                                     std::string_view prefix);

    // Closes the store; it opens again on the next use.
    void CloseWindow();

private:
    sqlite3* store();  // opens it when closed; caller holds mutex_
    void close();
    // Runs `use` of the store; a store that fails turns auto entry off.
    template <class Use>
    void guarded(std::unique_lock<std::mutex>& lock, Use use) {
        try {
            use();
        } catch (const AutoEntryError& e) {
            turnOff(lock, e.what());
        }
    }
    void turnOff(std::unique_lock<std::mutex>& lock, const std::string& cause);
    bool registered(std::string_view procedure, std::string_view entry) const;

    mutable std::mutex mutex_;
    std::string storeFile_;
    sqlite3* db_ = nullptr;
    bool on_ = true;
    bool told_ = false;  // the store's failure has been told
    std::map<std::pair<std::string, std::string>, int> registered_;  // procedure, entry: open registrations
};

}  // namespace kits
