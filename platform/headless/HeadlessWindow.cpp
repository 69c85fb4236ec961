/*
 * Stands in for real windows by writing each request into file-scope records and taking its
 * answers from file-scope settings. The window objects update the records, while the free
 * functions read them and change the settings. Since this state lives outside the objects, a
 * record can still be read after its window is destroyed. ResetWindows returns it all to the
 * defaults, which keeps one run from affecting the next.
 */
#include "platform/headless/HeadlessWindow.h"

namespace platform::headless {

namespace {

WindowRecord mainRecord;
int closeAtPump = 0;
bool minimised = false;
bool refuseFullScreen = false;
std::function<void(int)> pumpListener;

std::deque<DialogEvent> dialogEvents;
bool failDialog = false;
DialogRecord dialogRecord;
int cursorX = 0;
int cursorY = 0;

class HeadlessMainWindow : public Window {
  public:
    explicit HeadlessMainWindow(const WindowOptions& options) {
        // A new main window starts a fresh record, but the steering settings stay, so they can be
        // set before the window is created.
        mainRecord = WindowRecord{};
        mainRecord.created = true;
        mainRecord.open = true;
        mainRecord.options = options;
    }
    ~HeadlessMainWindow() override {
        mainRecord.open = false;
        mainRecord.pumpsAtDestroy = mainRecord.pumps;
    }

    bool PumpEvents() override {
        ++mainRecord.pumps;
        // The listener runs before closeAtPump is tested, so a listener called with pump 5 can
        // call CloseMainWindowAtPump(5) and end that same pump.
        if (pumpListener) pumpListener(mainRecord.pumps);
        // With >= a request for a pump already past still closes at the next one. Once set, closed
        // stays set, even if the request is later withdrawn.
        if (closeAtPump > 0 && mainRecord.pumps >= closeAtPump) closed = true;
        return !closed;
    }
    bool IsMinimised() const override { return minimised; }
    void Raise() override { ++mainRecord.raises; }
    bool SetFullScreen(bool fullScreen) override {
        // Refused requests count as mode changes too.
        ++mainRecord.modeChanges;
        if (fullScreen && refuseFullScreen) {
            mainRecord.fullScreen = false;
            return false;
        }
        mainRecord.fullScreen = fullScreen;
        return true;
    }
    void Present(const std::uint16_t* pixels, int width, int height) override {
        ++mainRecord.presents;
        // The pixels are copied as width * height packed values with no row padding, so the caller
        // may reuse its buffer afterwards.
        mainRecord.lastPicture.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
        mainRecord.lastWidth = width;
        mainRecord.lastHeight = height;
    }

  private:
    bool closed = false;
};

class HeadlessDialogWindow : public DialogWindow {
  public:
    // The argument is ignored and the call never blocks. An empty queue answers Close each time,
    // so a loop that ends on Close cannot hang.
    DialogEvent WaitEvent(int) override {
        if (dialogEvents.empty()) return DialogEvent{DialogEvent::Kind::Close};
        DialogEvent event = dialogEvents.front();
        dialogEvents.pop_front();
        return event;
    }
    void Show(const std::uint32_t* pixels, int width, int height) override {
        ++dialogRecord.shows;
        dialogRecord.lastPicture.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    }
    void CaptureMouse(bool capture) override { dialogRecord.captured = capture; }
    void CursorPosition(int& x, int& y) override { x = cursorX, y = cursorY; }
    void Raise() override { ++dialogRecord.raises; }
    void SetIcon(const WindowIcon& icon) override { dialogRecord.iconWidth = icon.width; }
};

} // namespace

// A window that is still alive goes on writing into the cleared records.
void ResetWindows() {
    mainRecord = WindowRecord{};
    closeAtPump = 0;
    minimised = false;
    refuseFullScreen = false;
    pumpListener = nullptr;
    dialogEvents.clear();
    failDialog = false;
    dialogRecord = DialogRecord{};
    cursorX = cursorY = 0;
}

// The reference is to the live record, so it shows later changes; copy it to keep a snapshot.
const WindowRecord& MainWindowRecord() {
    return mainRecord;
}
void CloseMainWindowAtPump(int pump) {
    closeAtPump = pump;
}
void SetMainWindowMinimised(bool value) {
    minimised = value;
}
void RefuseFullScreen(bool refuse) {
    refuseFullScreen = refuse;
}
void SetMainWindowPumpListener(std::function<void(int)> listener) {
    pumpListener = std::move(listener);
}

// Appends to the events still waiting, so several calls build one sequence.
void QueueDialogEvents(const std::vector<DialogEvent>& events) {
    dialogEvents.insert(dialogEvents.end(), events.begin(), events.end());
}
void FailDialogWindow(bool fail) {
    failDialog = fail;
}
const DialogRecord& DialogWindowRecord() {
    return dialogRecord;
}
void SetDialogCursor(int x, int y) {
    cursorX = x, cursorY = y;
}

std::unique_ptr<Window> CreateWindow(const WindowOptions& options) {
    return std::make_unique<HeadlessMainWindow>(options);
}

std::unique_ptr<DialogWindow> OpenDialogWindow(int clientWidth, int clientHeight, const std::string& caption,
                                               const std::string&) {
    if (failDialog) return nullptr;
    // Failed openings are not counted. The record is not cleared here, so its counters add up over
    // several dialogs until ResetWindows.
    ++dialogRecord.opened;
    dialogRecord.clientWidth = clientWidth;
    dialogRecord.clientHeight = clientHeight;
    dialogRecord.caption = caption;
    return std::make_unique<HeadlessDialogWindow>();
}

} // namespace platform::headless
