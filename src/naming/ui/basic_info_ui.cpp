#include "naming/ui/basic_info_ui.h"

namespace langhe::ui {

BasicInfoNotifier& BasicInfoNotifier::instance() {
    static BasicInfoNotifier notifier;
    return notifier;
}

naming::BirthInput saveBasicInfo(const naming::BirthInput& input) {
    const naming::BirthInput saved = naming::saveBasicInfo(input);
    emit BasicInfoNotifier::instance().saved(saved);
    return saved;
}

}  // namespace langhe::ui
