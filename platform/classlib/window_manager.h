#pragma once
// The window manager: runs one window procedure. A procedure derives its
// window object from it and overrides the operations it needs, calling the
// library's own where its steps say so:
//
//     class ThisWindow : public cl::WindowManager {
//     public:
//         ThisWindow() : WindowManager("UpdateRemitTo") {}
//         cl::Level Init() override {
//             Request = GLOBALREQUEST;
//             if (cl::Level l = WindowManager::Init(); l != cl::Level::Benign) return l;
//             AddUpdateFile(Access.ARSHIPTO);
//             CancelControl = window.number("?Cancel");
//             if (Request != cl::ViewRecord) {
//                 OkControl = window.number("?OK");
//                 if (PrimeUpdate() != cl::Level::Benign) return cl::Level::Notify;
//             }
//             Open(window);
//             SetAlerts();
//             return cl::Level::Benign;
//         }
//     };
//     GLOBALRESPONSE = ThisWindow().Run();
//
// Run calls Init, then Ask (the accept loop, which hands every event to
// TakeEvent), then Kill, and answers Response. TakeEvent dispatches by the
// event: TakeAccepted, TakeRejected, TakeSelected, TakeNewSelection,
// TakeCompleted or TakeCloseEvent first, then TakeFieldEvent (events of a
// control) or TakeWindowEvent (events of the window), then the attached
// components in the order they were added. An operation that answers
// anything but Benign ends the event there.
//
// A form names the file it updates (AddUpdateFile) and its OK and Cancel
// buttons; the request decides what OK does. OK first accepts every input
// control again (the accept-all pass: handlers can tell by
// Window().inAcceptAll() and skip questions, lookups and focus moves; a
// handler that answers anything but Benign, a blank required control or a
// select() stops the pass, and the window stays open with the focus on that
// control). At the end of the pass TakeCompleted saves: an insert adds the
// primed record, a change writes it back (SaveOnChangeAction), and AfterSave
// hears whether that write worked before anything else happens to the
// record; a delete asks and then deletes through DeleteAgreed, a view saves
// nothing. A view request
// makes the window's input controls read-only.
//
// Each thread keeps, per procedure, a history copy of the record last saved
// through the form; the history key in a field registered with
// AddHistoryField puts back that field's value from the copy.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/level.h"
#include "classlib/requests.h"
#include "classlib/window_component.h"

namespace rt {
class Window;
}

namespace cl {

class FileManager;
class RecordCopy;

// What a form does once an insert is saved.
enum class InsertMode {
    Close,      // the window closes with Response completed
    PrimeNext,  // the window stays open on a freshly primed record
};

// How a form handles a delete request.
enum class DeleteMode {
    Form,  // the window shows the record; OK asks and deletes
    Ask,   // PrimeUpdate asks and deletes; no window opens
};

// What Cancel (or closing the window) does.
enum class CancelMode {
    Close,         // closes at once
    AskIfChanged,  // asks "Are you sure you want to cancel?" when the record was changed
};

class WindowManager {
public:
    // `procedure` is the name Init gives the error manager and the name the
    // history copy is kept under.
    explicit WindowManager(std::string procedure);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    const std::string& Procedure() const { return procedure_; }

    // The request the window runs with (set before Init), the one it was
    // started with (Init copies Request), and the answer Run gives.
    int Request = 0;
    int OriginalRequest = 0;
    int Response = RequestCancelled;
    // The form's buttons; 0 none. OK saves by the request; Cancel closes
    // with Response cancelled (completed once a record was saved).
    int OkControl = 0;
    int CancelControl = 0;
    InsertMode InsertAction = InsertMode::Close;
    DeleteMode DeleteAction = DeleteMode::Form;
    CancelMode CancelAction = CancelMode::Close;
    // The key (keys.h code, e.g. Ctrl+' 704) that puts a history field back;
    // 0 none.
    int HistoryKey = 0;

    // The window, once Open has been given it; throws std::logic_error
    // before.
    rt::Window& Window() const;
    bool Opened() const { return window_ != nullptr; }

    // Attaches a component (browse, toolbar, resizer, file drop). It must
    // outlive the window manager's run.
    void AddItem(WindowComponent& component);
    // The file whose record the form inserts, changes or deletes.
    void AddUpdateFile(FileManager& file);
    FileManager* UpdateFile() const { return updateFile_; }
    // A control whose variable is a field of the update file's record: the
    // history key in it puts back the field's value from the history copy.
    void AddHistoryField(int control);

    // The procedure's run: Init; Ask when Init answers Benign; Kill. Answers
    // Response.
    virtual int Run();
    // Runs procedure `number` of this window (a lookup, an update form) with
    // `request`. The library's answers RequestCancelled in a window that
    // runs a view request (nothing may be run from it) and 0 otherwise:
    // "not run here", for the override to run the procedure:
    //     if (int answer = WindowManager::Run(number, request)) return answer;
    //     GLOBALREQUEST = request; BrowseAPVendor(); return GLOBALRESPONSE;
    // (An override hides Run(): `using WindowManager::Run;` keeps it in view.)
    virtual int Run(int number, int request);

    // Names the procedure to the error manager and keeps the request.
    virtual Level Init();
    // Ends the run: the components' Kill, a primed number not used given
    // back, the window closed, the procedure name cleared. Notify when the
    // window manager was not running (never initialised, or killed already).
    virtual Level Kill();
    // Opens the window (when it is not open yet) and makes it this manager's.
    virtual void Open(rt::Window& window);
    // The accept loop: every event to TakeEvent until the window closes.
    virtual void Ask();

    // Prepares the update file's record for the request: an insert primes a
    // new record (and its number) and calls PrimeFields; a change keeps a
    // copy of the record as read; a delete with DeleteMode::Ask asks and
    // deletes at once. Anything but Benign: no window is needed (Response
    // says what came of it).
    Level PrimeUpdate();
    // Field values of a new record; the library's sets nothing.
    virtual void PrimeFields();
    // Writes the changed record back. When another user changed it since it
    // was read, the error manager's message is shown, the record is read
    // again and the window shows that user's values; Notify then.
    virtual Level SaveOnChangeAction();
    // Called right after each write of the form's record (an insert, or a
    // change written back), whether or not it worked: `written` says whether
    // the record is stored. The record buffer still holds the record the
    // form tried to save (an insert's with its number): the next record of
    // InsertMode::PrimeNext is primed, and a record another user changed is
    // read again, only after this returns. Here a form commits or undoes the
    // writes it made beside the record and logs what it saved. The
    // library's does nothing.
    virtual void AfterSave(bool written);
    // Deletes the record once the user agreed to its delete: Benign when it
    // is gone, otherwise the user was told. The library's deletes the record
    // alone; a form whose record owns rows in other files deletes them with
    // it, all or nothing.
    virtual Level DeleteAgreed();
    // Whether the record differs from the copy PrimeUpdate kept (the window's
    // controls are taken into their variables first).
    bool HasChanges();

    // Alerts the history key on the history fields, then the components'.
    virtual void SetAlerts();
    // The components' Reset, then the window shows its variables again.
    virtual void Reset(bool force = false);
    // The window's controls into their variables, then the components'.
    virtual void Update();
    // Sets Response and asks the window to close.
    void SetResponse(int response);

    // Title of a form by its request: insert `insertText` + "  (New)",
    // change `changeText` + "  (" + `recordTitle` + ")", delete
    // `deleteText` + "  (" + `recordTitle` + ")" (the record title in
    // parentheses alone without one), view "View Record", any other blank.
    std::string FormTitle(std::string_view insertText, std::string_view changeText, std::string_view recordTitle,
                          std::string_view deleteText = {}) const;

    // Events. The library's handling of each: see the top of this file.
    virtual Level TakeEvent();
    virtual Level TakeAccepted();
    virtual Level TakeRejected();
    virtual Level TakeSelected();
    virtual Level TakeNewSelection();
    virtual Level TakeCompleted();
    virtual Level TakeCloseEvent();
    virtual Level TakeFieldEvent();
    virtual Level TakeWindowEvent();

private:
    void saveInsert();
    void saveDelete();
    Level askAndDelete();
    void keepOriginal();
    void keepHistory();
    void readChangedRecord();
    void putBackHistory(int control);
    bool isHistoryField(int control) const;
    void makeReadOnly();

    std::string procedure_;
    rt::Window* window_ = nullptr;
    std::vector<WindowComponent*> components_;
    FileManager* updateFile_ = nullptr;
    std::vector<int> historyFields_;
    std::unique_ptr<RecordCopy> original_;  // the record as primed or read
    bool running_ = false;              // between Init and Kill
    bool saved_ = false;                // a record was saved in this run
};

}  // namespace cl
