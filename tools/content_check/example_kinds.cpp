/*
 * Registers a small set of example kinds and one check on them, showing how a module plugs into
 * the checker. The reader lambdas fill an object's fields when its JSON is read, while the check
 * runs later, over the assets that loaded.
 */
#include "tools/content_check/example_kinds.h"

#include "tools/content_check/content_checker.h"

namespace engine::tools {

void RegisterExampleKinds(resources::ComponentRegistry& components,
                          resources::DataAssetRegistry& dataAssets) {
    using resources::FieldReader;
    dataAssets.Register<ExampleSuspect>("ExampleSuspect", [](ExampleSuspect& s, FieldReader& r) {
        // Required and Optional return the reader, so fields can be chained.
        r.Required("name", s.name).Required("portrait", s.portrait).Optional("suspicion", s.suspicion);
        r.Optional("accomplice", s.accomplice);
    });
    dataAssets.Register<ExampleCase>("ExampleCase", [](ExampleCase& c, FieldReader& r) {
        r.Required("title", c.title).Required("suspects", c.suspects).Required("board", c.board);
    });
    components.Register<ExampleNote>("ExampleNote", [](ExampleNote& n, FieldReader& r) {
        r.Required("text", n.text).Optional("pinnedTo", n.pinnedTo).Optional("about", n.about);
    });
}

void AddExampleChecks(ContentChecker& checker) {
    checker.AddCheck("suspicion range", [](CheckContext& context) {
        context.ForEach<ExampleSuspect>([&](const std::string& address, const ExampleSuspect& s) {
            // Both ends are allowed: 0 and 10 pass, while -1 and 11 are reported at /suspicion in
            // the suspect's file.
            if (s.suspicion < 0 || s.suspicion > 10)
                context.Error(resources::JsonPath(context.FileOf(address), "/suspicion"),
                              "goes from 0 to 10");
        });
    });
}

}  // namespace engine::tools
