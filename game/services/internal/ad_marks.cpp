/*
 * Keeps the table of advertising methods and properties, each stored as a mark, a member name and
 * a callable. The table is held per runtime, and its constructor fills it by running the listed
 * class declarations through Declare. The name tables supply the text for the marks' ToString.
 */
#include "game/services/internal/ad_marks.h"

#include "engine/core/runtime.h"
#include "game/services/ad_network_controller.h"
#include "game/startup/enum_names.h"

namespace game {
namespace {

using M = AdMethodAttribute::MethodType;
using P = AdPropertyAttribute::MethodType;

// Name looks its text up here, so a new method type needs a row of its own.
const std::pair<M, std::string_view> kMethodNames[] = {
    {M::AdInit, "AdInit"},
    {M::BannerInit, "BannerInit"},
    {M::FullscreenVideoInit, "FullscreenVideoInit"},
    {M::RewardVideoInit, "RewardVideoInit"},
    {M::InterstitialInit, "InterstitialInit"},
    {M::NativeInit, "NativeInit"},
    {M::BannerShow, "BannerShow"},
    {M::BannerHide, "BannerHide"},
    {M::FullscreenVideoShow, "FullscreenVideoShow"},
    {M::RewardVideoShow, "RewardVideoShow"},
    {M::InterstitialShow, "InterstitialShow"},
    {M::NativeShow, "NativeShow"},
    {M::NativeHide, "NativeHide"},
};

const std::pair<P, std::string_view> kPropertyNames[] = {
    {P::BannerReady, "BannerReady"},
    {P::FullscreenVideoReady, "FullscreenVideoReady"},
    {P::RewardVideoReady, "RewardVideoReady"},
    {P::InterstitialReady, "InterstitialReady"},
    {P::FeedReady, "FeedReady"},
};

// Every class of the program that carries advertising marks.
const AdMarkTable::Declaration kProgramDeclarations[] = {
    AdNetworkController::DeclareAdMarks,
};

}  // namespace

std::string Name(AdMethodAttribute::MethodType type) {
    return enum_names::NameOf(type, kMethodNames);
}
std::string Name(AdPropertyAttribute::MethodType type) {
    return enum_names::NameOf(type, kPropertyNames);
}

// Type BannerShow, brand "x" and index 2 give "BannerShow/x/2".
std::string AdMethodAttribute::ToString() const {
    return Name(type_) + "/" + brand_ + "/" + std::to_string(index_);
}

std::string AdPropertyAttribute::ToString() const {
    return Name(type_) + "/" + brand_ + "/" + std::to_string(index_);
}

AdMarkTable& AdMarkTable::Current() {
    return engine::Runtime::Current().Service<AdMarkTable>();
}

// Declarations run in list order; a class missing from kProgramDeclarations gets no marks from
// this constructor.
AdMarkTable::AdMarkTable() {
    for (const auto& declaration : kProgramDeclarations) Declare(declaration);
}

// Appends without looking for an equal mark, so duplicates stay side by side in the order
// declared. `invoke` is stored here, not run.
void AdMarkTable::Method(AdMethodAttribute mark, std::string member, std::function<void()> invoke) {
    methods_.push_back({std::move(mark), std::move(member), std::move(invoke)});
}

// Stores the reader rather than its result, so a property's value is taken when `read` is called,
// not when it is declared.
void AdMarkTable::Property(AdPropertyAttribute mark, std::string member, std::function<bool()> read) {
    properties_.push_back({std::move(mark), std::move(member), std::move(read)});
}

}  // namespace game
