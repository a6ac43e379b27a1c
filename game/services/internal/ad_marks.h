#pragma once
// Marks on the members of advertising-network controllers: which advertising operation a
// method or a boolean property performs, and for which network (its brand, used in
// failure messages). The facade finds the members to call through these marks, so a
// second network is added by marking its controller, not by changing the facade.
//
// There is no reflection to find marks in the program's code, so every class that
// carries marks declares them in the program's mark table (AdMarkTable); the table of
// a runtime starts with the declarations of the program's controllers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class AdMethodAttribute {
  public:
    enum class MethodType : std::int32_t {
        AdInit = 0,
        BannerInit = 1,
        FullscreenVideoInit = 2,
        RewardVideoInit = 3,
        InterstitialInit = 4,
        NativeInit = 5,
        BannerShow = 6,
        BannerHide = 7,
        FullscreenVideoShow = 8,
        RewardVideoShow = 9,
        InterstitialShow = 10,
        NativeShow = 11,
        NativeHide = 12,
    };
    AdMethodAttribute(MethodType type, std::string brand, std::int32_t methodIndex)
        : type_(type), brand_(std::move(brand)), index_(methodIndex) {}
    MethodType Type() const { return type_; }
    const std::string& Brand() const { return brand_; }
    std::int32_t Index() const { return index_; }
    std::string ToString() const;

  private:
    MethodType type_;
    std::string brand_;
    std::int32_t index_;
};

class AdPropertyAttribute {
  public:
    enum class MethodType : std::int32_t {
        BannerReady = 0,
        FullscreenVideoReady = 1,
        RewardVideoReady = 2,
        InterstitialReady = 3,
        FeedReady = 4,
    };
    AdPropertyAttribute(MethodType type, std::string brand, std::int32_t methodIndex)
        : type_(type), brand_(std::move(brand)), index_(methodIndex) {}
    MethodType Type() const { return type_; }
    const std::string& Brand() const { return brand_; }
    std::int32_t Index() const { return index_; }
    std::string ToString() const;

  private:
    MethodType type_;
    std::string brand_;
    std::int32_t index_;
};

std::string Name(AdMethodAttribute::MethodType type);
std::string Name(AdPropertyAttribute::MethodType type);

// A marked static method (no arguments) and a marked static boolean property.
struct MarkedMethod {
    AdMethodAttribute mark;
    std::string member;  // "Class.Member", for logs
    std::function<void()> invoke;
};
struct MarkedProperty {
    AdPropertyAttribute mark;
    std::string member;
    std::function<bool()> read;
};

class AdMarkTable {
  public:
    using Declaration = std::function<void(AdMarkTable&)>;

    // This runtime's table, holding the marks of the program's controllers.
    static AdMarkTable& Current();
    AdMarkTable();

    // A class declares its marked members (in the order they appear in the class).
    void Declare(const Declaration& declaration) { declaration(*this); }
    void Method(AdMethodAttribute mark, std::string member, std::function<void()> invoke);
    void Property(AdPropertyAttribute mark, std::string member, std::function<bool()> read);

    const std::vector<MarkedMethod>& Methods() const { return methods_; }
    const std::vector<MarkedProperty>& Properties() const { return properties_; }

  private:
    std::vector<MarkedMethod> methods_;
    std::vector<MarkedProperty> properties_;
};

}  // namespace game
