// Posing and drawing one skeleton instance per frame: 60 bones, 40 attachments (30 regions and 10
// weighted meshes), a looping walk on track 0 crossfading into a run, and a throw on track 1.
// The skeleton is generated here as JSON and read through the runtime's own loader. Goal: under
// 20 microseconds per instance per frame. The game's skater is posed the same way, running with a
// jump crossfading in and out and a throw on track 1. A run ends non-zero when a rig did not
// load, when nothing was drawn or when the pose did not move.
#include "skeleton/Skeleton.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCheck.h"

namespace {

using namespace tarn::skel;

// The throw animation keys bones 30 to 49 by number, so this count cannot drop below 50 without
// changing that range too.
constexpr int BoneCount = 60;
constexpr int RegionCount = 30;
constexpr int MeshCount = 10;

// Three decimals are kept, so a third is written as 0.333.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Bone i hangs from bone (i - 1) / 2: a tree five levels deep with some long chains.
std::string GenerateSkeleton() {
    std::string json = "{ \"skeleton\": { \"spine\": \"4.1.23\" }, \"bones\": [ { \"name\": \"b0\" }";
    // The parent's number is always lower than the child's, so each parent is listed before its
    // children. The deepest path runs b59, b29, b14, b6, b2, b0.
    for (int i = 1; i < BoneCount; ++i) {
        // Bones 13, 26, 39 and 52 ignore their parent's scale; 17, 34 and 51 take the other mode.
        // No bone below 60 is divisible by both numbers.
        const char* inherit = i % 13 == 0 ? ", \"transform\": \"noScale\"" : (i % 17 == 0 ? ", \"transform\": \"noRotationOrReflection\"" : "");
        json += ", { \"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string((i - 1) / 2) +
                "\", \"length\": 20, \"x\": " + Number(10 + i % 7) + ", \"y\": " + Number(i % 5) +
                ", \"rotation\": " + Number(i * 7 % 90) + ", \"scaleX\": " + Number(1 + (i % 3) * 0.1) + inherit + " }";
    }
    json += " ], \"slots\": [ ";
    const int attachments = RegionCount + MeshCount;
    // Integer division spreads 40 slots over 60 bones: slot 1 lands on bone 1, slot 2 on bone 3
    // and slot 39 on bone 58.
    for (int i = 0; i < attachments; ++i) {
        json += std::string(i ? ", " : "") + "{ \"name\": \"s" + std::to_string(i) + "\", \"bone\": \"b" +
                std::to_string(i * BoneCount / attachments) + "\", \"attachment\": \"a" + std::to_string(i) + "\" }";
    }
    json += " ], \"skins\": [ { \"name\": \"default\", \"attachments\": { ";
    for (int i = 0; i < attachments; ++i) {
        json += std::string(i ? ", " : "") + "\"s" + std::to_string(i) + "\": { \"a" + std::to_string(i) + "\": ";
        // Slots 0 to 29 carry regions and 30 to 39 meshes. Both cycle through the paths r0 to r7,
        // which must match the names GenerateAtlas writes. Each branch closes two braces, the
        // attachment and its slot.
        if (i < RegionCount) {
            json += "{ \"path\": \"r" + std::to_string(i % 8) + "\", \"x\": 4, \"rotation\": 15, \"width\": 32, \"height\": 32 } }";
            continue;
        }
        // A 4 x 4 grid of vertices, each weighted over two bones, 18 triangles.
        const int bone = i * BoneCount / attachments;
        // The meshes start at slot 30, on bones 45 and 46, and end at slot 39, on bones 58 and 59.
        // The remainder keeps the second bone in range if the counts change.
        const int other = (bone + 1) % BoneCount;
        std::string uvs, vertices, triangles;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                uvs += std::string(uvs.empty() ? "" : ", ") + Number(x / 3.0) + ", " + Number(y / 3.0);
                // A vertex is written as its bone count, then bone index, x, y and weight for each
                // bone. The weights 0.6 and 0.4 add up to 1. One vertex takes 9 numbers, so the 16
                // of a mesh take 144, against 32 for the uvs.
                vertices += std::string(vertices.empty() ? "" : ", ") + "2, " + std::to_string(bone) + ", " + Number(x * 8) + ", " +
                            Number(y * 8) + ", 0.6, " + std::to_string(other) + ", " + Number(x * 8 - 20) + ", " + Number(y * 8) + ", 0.4";
            }
        }
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // v is the corner of a grid cell with the lowest index. The cell splits into v,
                // v+1, v+4 and v+1, v+5, v+4; the last cell has v = 10 and reaches vertex 15, the
                // highest there is.
                const int v = y * 4 + x;
                triangles += std::string(triangles.empty() ? "" : ", ") + std::to_string(v) + ", " + std::to_string(v + 1) + ", " +
                             std::to_string(v + 4) + ", " + std::to_string(v + 1) + ", " + std::to_string(v + 5) + ", " + std::to_string(v + 4);
            }
        }
        json += "{ \"type\": \"mesh\", \"path\": \"r" + std::to_string(i % 8) + "\", \"uvs\": [ " + uvs + " ], \"triangles\": [ " +
                triangles + " ], \"vertices\": [ " + vertices + " ], \"hull\": 12 } }";
    }
    json += " } } ], \"animations\": { ";
    // walk and run key every bone's rotation (bezier and linear) and a third of the translations;
    // throw keys the rotation of 20 bones and scales 5.
    auto boneTimelines = [&](int firstBone, int lastBone, double amplitude, double duration, bool translate, bool scale) {
        // Writes the timelines of bones firstBone up to but not including lastBone, joined by
        // commas so the caller only adds the enclosing braces.
        std::string out;
        for (int b = firstBone; b < lastBone; ++b) {
            out += std::string(out.empty() ? "" : ", ") + "\"b" + std::to_string(b) + "\": { \"rotate\": [ ";
            const int keys = 5;
            for (int k = 0; k < keys; ++k) {
                const double t = duration * k / (keys - 1);
                // The factor cycles through -1, 0 and 1, shifted by the bone number so that
                // neighbours differ. With amplitude 20, bone 0 gets -20, 0, 20, -20 and, on the
                // last key, 0.
                const double value = k == keys - 1 ? 0 : amplitude * ((k + b) % 3 - 1);
                out += std::string(k ? ", " : "") + "{ \"time\": " + Number(t) + ", \"value\": " + Number(value);
                // Keys 0 and 2 get a bezier curve, with control points at one and two thirds of
                // the way to the next key; 1 and 3 stay linear. The last key has no next one to
                // curve towards.
                if (k % 2 == 0 && k < keys - 1) {
                    const double next = duration * (k + 1) / (keys - 1);
                    out += ", \"curve\": [ " + Number(t + (next - t) / 3) + ", " + Number(value) + ", " + Number(t + 2 * (next - t) / 3) +
                           ", " + Number(value * 0.5) + " ]";
                }
                out += " }";
            }
            out += " ]";
            if (translate && b % 3 == 0) {
                out += ", \"translate\": [ { \"x\": 0, \"y\": 0 }, { \"time\": " + Number(duration / 2) + ", \"x\": 3, \"y\": " +
                       Number(b % 4) + " }, { \"time\": " + Number(duration) + ", \"x\": 0, \"y\": 0 } ]";
            }
            if (scale && b % 4 == 0) {
                out += ", \"scale\": [ { \"x\": 1, \"y\": 1 }, { \"time\": " + Number(duration) + ", \"x\": 1.2, \"y\": 0.9 } ]";
            }
            out += " }";
        }
        return out;
    };
    json += "\"walk\": { \"bones\": { " + boneTimelines(0, BoneCount, 20, 1.0, true, false) + " } }, ";
    json += "\"run\": { \"bones\": { " + boneTimelines(0, BoneCount, 35, 0.6, true, false) + " } }, ";
    // The four closing braces end the bones, the throw, the animations and the whole document.
    json += "\"throw\": { \"bones\": { " + boneTimelines(30, 50, 60, 0.5, false, true) + " } } } }";
    return json;
}

std::string GenerateAtlas() {
    std::string atlas = "bench.png\nsize: 1024, 1024\nfilter: Linear, Linear\n";
    for (int i = 0; i < 8; ++i) {
        // Regions sit 64 pixels apart, the last ending at 496, well inside the page. The offsets
        // describe a 56 pixel image trimmed by 4 on each side to 48. Regions 0, 3 and 6 are also
        // stored rotated.
        atlas += "r" + std::to_string(i) + "\nbounds: " + std::to_string(i * 64) + ", 0, 48, 48\noffsets: 4, 4, 56, 56\n";
        if (i % 3 == 0) atlas += "rotate: 90\n";
    }
    return atlas;
}

// The order of the members matters: they are destroyed from last to first, so stateData goes
// before the data it was built from, and data before the atlas it was parsed with.
struct Loaded {
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<AnimationStateData> stateData;
};

const Loaded& Generated() {
    static const Loaded loaded = [] {
        Loaded l;
        std::string error;
        l.atlas = Atlas::Parse(GenerateAtlas(), "bench.atlas", Services(), nullptr, error);
        if (!l.atlas) std::fprintf(stderr, "%s\n", error.c_str());
        l.data = SkeletonData::ParseJson(GenerateSkeleton(), "bench.json", l.atlas.get(), error);
        if (!l.data) std::fprintf(stderr, "%s\n", error.c_str());
        if (l.data) {
            l.stateData = std::make_unique<AnimationStateData>(*l.data);
            l.stateData->SetMix("walk", "run", 0.4f);
        }
        return l;
    }();
    return loaded;
}

// The skater as the game ships it.
const Loaded& Skater() {
    static const Loaded loaded = [] {
        Loaded l;
        const std::string rig = std::string(TARNWICK_SOURCE_DIR) + "/Assets/Art/BP_characters_mainSmall_v5";
        std::string error;
        l.atlas = Atlas::Load(rig + ".atlas", Services(), nullptr, error);
        if (!l.atlas) std::fprintf(stderr, "%s\n", error.c_str());
        if (l.atlas) l.data = SkeletonData::LoadJson(rig + ".json", l.atlas.get(), Services(), error);
        if (!l.data) std::fprintf(stderr, "%s\n", error.c_str());
        if (l.data) {
            l.stateData = std::make_unique<AnimationStateData>(*l.data);
            l.stateData->SetMix("run", "jump", 0.2f);
            l.stateData->SetMix("jump", "run", 0.2f);
        }
        return l;
    }();
    return loaded;
}

// One character as the game holds it: its skeleton, its animation state and its triangles.
struct Instance {
    Instance(const Loaded& loaded, const char* first, const char* second) : skeleton(*loaded.data), state(*loaded.stateData) {
        state.SetAnimation(0, first, true);
        state.SetAnimation(1, second, true);
    }
    void Frame(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        BuildDrawList(skeleton, list);
    }
    Skeleton skeleton;
    AnimationState state;
    DrawList list;
};

// What the last run of each rig drew; main checks them after the runs.
struct Work {
    bool ran = false;
    size_t vertices = 0, drawnSlots = 0, expectedSlots = 0;
    bool posed = false;  // a bone's world transform left the setup pose
};
Work gGeneratedWork, gSkaterWork;

bool LeftSetupPose(const Skeleton& posed, const SkeletonData& data) {
    const Skeleton setup(data);
    for (size_t i = 0; i < posed.Bones().size(); ++i) {
        const Bone& a = posed.Bones()[i];
        const Bone& b = setup.Bones()[i];
        if (std::fabs(a.a - b.a) + std::fabs(a.c - b.c) + std::fabs(a.worldX - b.worldX) > 1e-3f) return true;
    }
    return false;
}

// Track 0 plays `first` with `third` taking over for a crossfade every `period` frames, and
// track 1 plays `second`, so most frames blend three animations.
void PoseAndDraw(benchmark::State& state, const Loaded& loaded, const char* first, const char* second, const char* third,
                 int period, Work& work) {
    if (!loaded.data) {
        state.SkipWithError("the skeleton did not load");
        return;
    }
    const int instances = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Instance>> crowd;
    for (int i = 0; i < instances; ++i) {
        crowd.push_back(std::make_unique<Instance>(loaded, first, second));
        crowd.back()->Frame(0.037f * static_cast<float>(i));  // spread their phases
    }
    const float dt = 1.0f / 60;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % period == 0) {
            for (auto& instance : crowd) {
                const bool onFirst = instance->state.GetCurrent(0)->animation->Name() == first;
                instance->state.SetAnimation(0, onFirst ? third : first, true);
            }
        }
        for (auto& instance : crowd) {
            instance->Frame(dt);
            benchmark::DoNotOptimize(instance->list.positions.data());
        }
    }
    const Instance& last = *crowd.front();
    work.ran = true;
    work.vertices = last.list.colors.size();
    work.drawnSlots = last.list.slots.size();
    work.expectedSlots = loaded.data->slots.size();
    work.posed = LeftSetupPose(last.skeleton, *loaded.data);
    // Seconds per instance per frame (printed with an SI prefix: "u" is microseconds).
    state.counters["per_instance_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * instances, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["vertices"] = static_cast<double>(work.vertices);
    state.counters["drawn_slots"] = static_cast<double>(work.drawnSlots);
}

// Walk and throw on two tracks; every 0.6 s track 0 switches between walk and run with a 0.4 s
// crossfade.
void BM_PoseAndDrawInstance(benchmark::State& state) { PoseAndDraw(state, Generated(), "walk", "throw", "run", 36, gGeneratedWork); }
BENCHMARK(BM_PoseAndDrawInstance)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

// The skater runs and throws; every 0.5 s a jump crossfades in over 0.2 s, then the run again.
void BM_PoseAndDrawSkater(benchmark::State& state) { PoseAndDraw(state, Skater(), "run", "throw", "jump", 30, gSkaterWork); }
BENCHMARK(BM_PoseAndDrawSkater)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void CheckWork(const Work& work, const char* rig) {
    if (!work.ran) return;  // filtered out on the command line
    const std::string name = std::string("bench_skeleton (") + rig + ")";
    RequireWork(work.drawnSlots == work.expectedSlots && work.vertices > 0, name.c_str(), "not every slot was drawn");
    RequireWork(work.posed, name.c_str(), "the animations did not move the pose");
}

// "--poses": prints both rigs' triangles over two seconds of the benchmark's own frames instead,
// so two builds of the runtime can be checked to pose alike.
void PrintPoses() {
    const struct {
        const Loaded& loaded;
        const char *first, *second, *third;
        int period;
    } rigs[] = {{Generated(), "walk", "throw", "run", 36}, {Skater(), "run", "throw", "jump", 30}};
    for (const auto& rig : rigs) {
        Instance instance(rig.loaded, rig.first, rig.second);
        for (int frame = 1; frame <= 120; ++frame) {
            if (frame % rig.period == 0) {
                const bool onFirst = instance.state.GetCurrent(0)->animation->Name() == rig.first;
                instance.state.SetAnimation(0, onFirst ? rig.third : rig.first, true);
            }
            instance.Frame(1.0f / 60);
            std::printf("frame %d:", frame);
            for (float p : instance.list.positions) std::printf(" %.4f", p);
            std::printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--poses") {
        RequireWork(Generated().data && Skater().data, "bench_skeleton", "a rig did not load");
        PrintPoses();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RequireWork(Generated().data && Skater().data, "bench_skeleton", "a rig did not load");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CheckWork(gGeneratedWork, "generated rig");
    CheckWork(gSkaterWork, "skater");
    return 0;
}
