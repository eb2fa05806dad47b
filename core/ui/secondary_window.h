// Single-instance secondary windows.
//
// Each window class has one window object for the whole run, created on first
// use and kept until the process ends. The object keeps the window's own
// values (tallies, flags) across openings; its controls come and go: closing
// the window discards them, and the next opening creates them again from the
// layout and runs the window's load handler again.
//
// The process keeps its loaded windows in load order (the main window first);
// shut-down closes them from the last loaded to the first.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace tarnix {

// Top-level widget of a secondary window: tells its owner when a close went
// through, so that the controls are discarded at once.
class FormWindow : public QWidget {
  Q_OBJECT
 public:
  explicit FormWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Tab and Shift+Tab pass over controls that a panel in front covers.
  bool focusNextPrevChild(bool next) override;
};

class SecondaryWindow {
 public:
  SecondaryWindow() = default;
  virtual ~SecondaryWindow();
  SecondaryWindow(const SecondaryWindow&) = delete;
  SecondaryWindow& operator=(const SecondaryWindow&) = delete;

  bool IsLoaded() const { return !window_.isNull(); }
  // The window's top-level widget while it is loaded, else null.
  FormWindow* Window() const { return window_.data(); }

  // Loads the window when needed, makes it visible and brings it to the front
  // with the keyboard focus; an open window is only brought to the front.
  void ShowModeless();
  // Makes the window visible or hidden, loading it (hidden) first when it is
  // not loaded.
  void SetVisible(bool visible);

 protected:
  // Creates the controls in their layout state on `window` (setupUi).
  virtual void CreateControls(FormWindow& window) = 0;
  // The window's load handler, run after every load.
  virtual void Form_Load() {}
  // The controls are gone: drop every pointer into them.
  virtual void ControlsDiscarded() {}

 private:
  void Load();

  QPointer<FormWindow> window_;
};

// A secondary window whose controls come from a designer form: `UiForm` is
// the form's generated class (Ui::Form7 and so on).
template <class UiForm>
class DesignedWindow : public SecondaryWindow {
 public:
  // The controls while the window is loaded, else null.
  UiForm* ui() const { return ui_.get(); }

 protected:
  void CreateControls(FormWindow& window) override {
    ui_ = std::make_unique<UiForm>();
    ui_->setupUi(&window);
    ControlsCreated(window);
  }
  // Anything the form file cannot say, done after the controls exist.
  virtual void ControlsCreated(FormWindow&) {}
  void ControlsDiscarded() override { ui_.reset(); }

 private:
  std::unique_ptr<UiForm> ui_;
};

// Shows the single instance behind `reference`, creating it on first use.
template <class T>
T& ShowSecondaryWindow(std::unique_ptr<T>& reference) {
  if (!reference) reference = std::make_unique<T>();
  reference->ShowModeless();
  return *reference;
}

// Sets the visibility of the single instance behind `reference`, creating
// and loading it hidden when needed.
template <class T>
T& SetSecondaryWindowVisible(std::unique_ptr<T>& reference, bool visible) {
  if (!reference) reference = std::make_unique<T>();
  reference->SetVisible(visible);
  return *reference;
}

// The loaded windows of the process, in load order.
void AddLoadedWindow(QWidget* window);
void RemoveLoadedWindow(QWidget* window);
QList<QWidget*> LoadedWindows();

}  // namespace tarnix
