/*
 * Gives the list's rows descriptions written by the program for accessibility clients. Answer
 * takes the wParam and lParam of an object request, wraps the system's standard object for the
 * window's client area in an Accessible once, and hands it out through LresultFromObject. The
 * wrapper passes every question to the standard object except get_accDescription, which asks the
 * owner's Describe callback first and falls back to the system when that gives empty text. The
 * wrapper reaches the callback through a pointer, so the destructor detaches it before releasing
 * its own reference; clients still holding the wrapper then get only the system's answers.
 */
#include "filelist/win32_row_descriptions.h"

// windows.h first: the accessibility header builds on it.
#include <oleacc.h>

#include <utility>

namespace quillmere {

// The system's object for every question, but a child's description when the program has one.
// The window's own object is asked through its IAccessible alone; IOleWindow names the window.
class Win32RowDescriptions::Accessible final : public IAccessible, public IOleWindow {
 public:
  // Takes over the caller's reference to `standard` and releases it in the destructor; `describe`
  // points at the owner's callback until Detach clears it.
  Accessible(IAccessible* standard, HWND window, const Describe* describe)
      : standard_(standard), window_(window), describe_(describe) {}
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  // After this, descriptions come only from the system, so a client that holds the wrapper after
  // its owner is gone never calls the freed callback.
  void Detach() { describe_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IUnknown and IDispatch are answered with the IAccessible base, which derives from IDispatch;
    // IOleWindow gets its own base's pointer, because the two bases sit at different addresses in
    // the object.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
    } else if (iid == __uuidof(IOleWindow)) {
      *out = static_cast<IOleWindow*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    // Deleting at zero runs the private destructor, which releases the standard object.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
  }

  // IAccessible: the description is the program's, the rest the system's.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    if (text == nullptr) return E_POINTER;
    // Only a child id, that is a row, gets the program's text; CHILDID_SELF, a VARIANT that is not
    // VT_I4, or a detached wrapper goes to the system.
    if (describe_ != nullptr && child.vt == VT_I4 && child.lVal != CHILDID_SELF) {
      const std::wstring own = (*describe_)(child.lVal);
      // Empty text means the program has no description for this row, so the system answers
      // instead.
      if (!own.empty()) {
        *text = SysAllocStringLen(own.data(), static_cast<UINT>(own.size()));
        // The caller owns the BSTR; a failed allocation reports E_OUTOFMEMORY instead of S_OK with
        // a null text.
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
      }
    }
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
    return standard_->accSelect(how, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Only through Release.
  ~Accessible() { standard_->Release(); }

  IAccessible* standard_;
  HWND window_;
  const Describe* describe_;
  // Starts at 1 for the reference the owner keeps in object_, dropped in the owner's destructor.
  LONG references_ = 1;
};

Win32RowDescriptions::Win32RowDescriptions(HWND window, Describe describe)
    : window_(window), describe_(std::move(describe)) {}

Win32RowDescriptions::~Win32RowDescriptions() {
  // No request ever came, so there is no wrapper to let go.
  if (object_ == nullptr) return;
  // Detach comes before Release because clients may keep the wrapper alive, while the callback it
  // points at dies with this object.
  object_->Detach();
  object_->Release();
}

std::optional<LRESULT> Win32RowDescriptions::Answer(WPARAM wParam, LPARAM lParam) {
  // The object id comes as a 32-bit value in lParam.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return std::nullopt;
  // The wrapper is made on the first request and reused afterwards, so every client gets the same
  // object.
  if (object_ == nullptr) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window_, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
      // With no standard object there is nothing to wrap; the request goes unanswered and creation
      // is tried again on the next one.
      return std::nullopt;
    }
    object_ = new Accessible(standard, window_, &describe_);
  }
  const LRESULT answer =
      LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object_));
  // A negative result is a failed HRESULT, so the request is left unanswered.
  if (answer < 0) return std::nullopt;
  return answer;
}

}  // namespace quillmere
