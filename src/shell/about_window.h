// The window "关于我们": the about page of the remote configuration.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>
#include <string>

namespace langhe::ui {

class Browser;

class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    // aboutAddress is GBK; openInBrowser takes the links of new-window requests.
    AboutWindow(const std::string& aboutAddress, std::function<void(const QUrl&)> openInBrowser,
                QWidget* parent = nullptr);
    Browser* browser() const { return browser_; }

  private:
    Browser* browser_;
};

}  // namespace langhe::ui
