#include "tools/ui/tools_feature.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "naming/ui/naming_page.h"
#include "naming/ui/widgets.h"
#include "online/remote_config.h"
#include "platform/http.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"
#include "tools/surname.h"
#include "tools/ui/dream_window.h"
#include "tools/ui/surname_window.h"

namespace langhe::ui {
namespace {

// The caption of "姓氏起源" follows the naming page's surname box.
void followSurname(QPushButton* button, const QString& surname) {
    button->setEnabled(!surname.isEmpty());
    setCaption(button, surname.isEmpty() ? storedText("tools.surnameCaptionEmpty")
                                         : surname + storedText("tools.surnameCaptionSuffix"));
}

void installSurnameOrigin(MainWindow& window) {
    auto* page = qobject_cast<NamingPage*>(window.page(MainWindow::NamingPageIndex));
    if (!page) return;
    QPushButton* button = buttonAt(QString(), page, QRect(642, 272, 132, 34));
    button->setObjectName(QStringLiteral("surnameOriginButton"));
    QLineEdit* box = page->surnameBox();
    followSurname(button, box->text());
    QObject::connect(box, &QLineEdit::textChanged, button,
                     [button](const QString& text) { followSurname(button, text); });

    // One window at a time: a second press shows the new surname in it.
    auto open = std::make_shared<QPointer<SurnameOriginWindow>>();
    MainWindow* w = &window;
    window.setWindowFactory(
        QStringLiteral("姓氏起源"), [w, button, box, open](QWidget* parent) -> QDialog* {
            button->setEnabled(false);
            const std::string base = currentRemoteConfig().contentBaseAddress;
            // The list is short and the window waits for it.
            const std::vector<std::string> list =
                parseSurnameList(platform::httpGet(surnameListAddress(base)));
            SurnameOriginWindow* created = nullptr;
            if (!surnameListAccepted(list)) {
                w->services().inform(parent, defaultBoxTitle(),
                                     storedText("tools.surnameListRefused"));
            } else {
                const std::string address = surnameOriginAddress(base, list, toGbk(box->text()));
                if (*open) {
                    (*open)->showAddress(address);
                    (*open)->raise();
                    (*open)->activateWindow();
                } else {
                    created = new SurnameOriginWindow(address, base, w->services(), parent);
                    *open = created;
                }
            }
            button->setEnabled(true);
            return created;
        });
    QObject::connect(button, &QPushButton::clicked, w,
                     [w] { w->openWindow(QStringLiteral("姓氏起源")); });
}

}  // namespace

void installReferenceTools(MainWindow& window) {
    MainWindow* w = &window;
    window.setWindowFactory(QStringLiteral("周公解梦"), [w](QWidget* parent) -> QDialog* {
        return new DreamWindow(w->services(), parent);
    });
    installSurnameOrigin(window);
}

}  // namespace langhe::ui
