/*
 * Checks ObjectManager's slot list of raw pointers. AddObject fills the most recently freed slot
 * or appends, RemoveObject empties a slot without deleting, and the list is packed once fewer than
 * half its slots are live. Destroying the manager deletes the objects it still holds. Tracked
 * records each destruction in the fixture's list, so the tests can compare which objects were
 * deleted, how often and in what order; objects removed from a manager are deleted by the test
 * itself. Further tests cover GlobalPointerHolder's single registered instance and the helpers
 * that delete or null pointers in containers.
 */
#include "engine/kernel/ObjectManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/kernel/ContainerHelpers.h"
#include "engine/kernel/GlobalPointerHolder.h"

namespace {

using Vantor::ObjectManager;

// Records the id of every destroyed object, so tests see what was deleted, how
// often and in which order.
struct Tracked {
    Tracked(int id, std::vector<int>& deleted) : id(id), deleted(deleted) {}
    virtual ~Tracked() { deleted.push_back(id); }
    int id;
    std::vector<int>& deleted;
};

// Deleting through the base must reach this destructor too.
struct DerivedTracked : Tracked {
    DerivedTracked(int id, std::vector<int>& deleted) : Tracked(id, deleted) {}
    // Pushes -id before the base destructor pushes id, so one object leaves two entries.
    ~DerivedTracked() override { deleted.push_back(-id); }
};

class ObjectManagerTest : public ::testing::Test {
protected:
    // Each object records into the fixture's list; whoever ends up holding it must delete it.
    Tracked* Make(int id) { return new Tracked(id, deleted); }

    // Slot contents as ids, 0 for an empty slot.
    static std::vector<int> Ids(const ObjectManager<Tracked>& manager) {
        std::vector<int> ids;
        for (Tracked* t : manager.GetSlots()) ids.push_back(t ? t->id : 0);
        return ids;
    }

    std::vector<int> deleted;
};

TEST_F(ObjectManagerTest, FreedSlotIsReusedLastFreedFirst) {
    ObjectManager<Tracked> manager;
    Tracked* objects[5];
    for (int i = 0; i < 5; ++i) {
        objects[i] = Make(i + 1);
        manager.AddObject(objects[i]);
    }
    EXPECT_TRUE(manager.RemoveObject(objects[1]));
    EXPECT_TRUE(manager.RemoveObject(objects[3]));  // 3 live of 5: no packing
    EXPECT_EQ(Ids(manager), (std::vector<int>{1, 0, 3, 0, 5}));
    EXPECT_EQ(manager.GetCount(), 3u);

    // 6 takes slot 4, which was freed last, and 7 takes slot 2, freed before it.
    manager.AddObject(Make(6));
    manager.AddObject(Make(7));
    EXPECT_EQ(Ids(manager), (std::vector<int>{1, 7, 3, 6, 5}));
    EXPECT_EQ(manager.GetCount(), 5u);
    delete objects[1];
    delete objects[3];
}

TEST_F(ObjectManagerTest, SlotsArePackedWhenFewerThanHalfAreLive) {
    ObjectManager<Tracked> manager;
    Tracked* a = Make(1);
    Tracked* b = Make(2);
    manager.AddObject(a);
    manager.AddObject(b);
    manager.AddObject(Make(3));

    manager.RemoveObject(b);  // 2 of 3 live: the slot stays empty
    EXPECT_EQ(Ids(manager), (std::vector<int>{1, 0, 3}));
    manager.RemoveObject(a);  // 1 of 3 live: packed, the freed ids forgotten
    EXPECT_EQ(Ids(manager), (std::vector<int>{3}));
    manager.AddObject(Make(4));  // appends
    EXPECT_EQ(Ids(manager), (std::vector<int>{3, 4}));
    EXPECT_EQ(manager.GetCount(), 2u);
    EXPECT_TRUE(deleted.empty());  // removing never deletes
    delete a;
    delete b;
}

TEST_F(ObjectManagerTest, RemovingAnUnknownObjectChangesNothing) {
    ObjectManager<Tracked> manager;
    Tracked* a = Make(1);
    Tracked stranger(9, deleted);
    manager.AddObject(a);
    manager.AddObject(Make(2));
    // A null pointer is not added, as the slot list {1, 2} shows.
    manager.AddObject(nullptr);

    // Null, an object never added and an object already removed each give false and leave the
    // slots as they are.
    EXPECT_FALSE(manager.RemoveObject(nullptr));
    EXPECT_FALSE(manager.RemoveObject(&stranger));
    EXPECT_EQ(Ids(manager), (std::vector<int>{1, 2}));
    EXPECT_TRUE(manager.RemoveObject(a));
    EXPECT_FALSE(manager.RemoveObject(a));
    EXPECT_EQ(manager.GetCount(), 1u);
    delete a;
}

TEST_F(ObjectManagerTest, DestructionDeletesEveryLiveObjectOnceInSlotOrder) {
    Tracked* removed = Make(2);
    {
        ObjectManager<Tracked> manager;
        manager.AddObject(Make(1));
        manager.AddObject(removed);
        manager.AddObject(new DerivedTracked(3, deleted));
        manager.AddObject(Make(4));
        manager.RemoveObject(removed);
    }
    // The manager does not delete the removed object 2, and the derived object 3 leaves -3 before
    // 3.
    EXPECT_EQ(deleted, (std::vector<int>{1, -3, 3, 4}));
    delete removed;
}

#ifndef NDEBUG
TEST_F(ObjectManagerTest, AddingAnObjectTwiceIsCaughtInDebugBuilds) {
    // In builds without NDEBUG, a second AddObject of the same pointer aborts with a message
    // containing "registered twice".
    EXPECT_DEATH(
        {
            ObjectManager<Tracked> manager;
            Tracked* a = Make(1);
            manager.AddObject(a);
            manager.AddObject(a);
        },
        "registered twice");
}
#endif

struct HeldManager : Vantor::GlobalPointerHolder<HeldManager> {};

TEST(GlobalPointerHolderTest, RegistersAndReplacesTheInstance) {
    EXPECT_EQ(HeldManager::Instance(), nullptr);
    HeldManager first;
    HeldManager second;
    // Instance(p) registers p and returns it, while Instance(nullptr) only reads and leaves first
    // registered.
    EXPECT_EQ(HeldManager::Instance(&first), &first);
    EXPECT_EQ(HeldManager::Instance(nullptr), &first);
    EXPECT_EQ(HeldManager::Instance(&second), &second);
    EXPECT_EQ(HeldManager::Instance(), &second);
}

// A manager reached through the holder of its abstract base, as the window is.
struct HeldBase : Vantor::GlobalPointerHolder<HeldBase> {
    virtual ~HeldBase() = default;
};
struct HeldImplementation : HeldBase {};

// Destroying an instance that is not registered leaves the holder as it was. Destroying the
// registered one empties it, and so does deleting it through the base's virtual destructor.
TEST(GlobalPointerHolderTest, TheRegisteredInstanceEmptiesItsHolderWhenItGoesAnotherLeavesIt) {
    auto registered = std::make_unique<HeldManager>();
    auto other = std::make_unique<HeldManager>();
    HeldManager::Instance(registered.get());
    other.reset();
    EXPECT_EQ(HeldManager::Instance(), registered.get());
    registered.reset();
    EXPECT_EQ(HeldManager::Instance(), nullptr);

    HeldBase::Instance(new HeldImplementation);
    delete HeldBase::Instance();
    EXPECT_EQ(HeldBase::Instance(), nullptr);
}

TEST_F(ObjectManagerTest, DeleteAllHelpersDeleteInOrderAndEmpty) {
    std::vector<Tracked*> list = {Make(1), nullptr, Make(2)};
    Vantor::DeleteAllAndClear(list);
    EXPECT_TRUE(list.empty());
    // Map values are deleted in key order 1, 2, 3, so 10 comes before 30, after the list's 1 and
    // 2.
    std::map<int, Tracked*> byKey = {{3, Make(30)}, {1, Make(10)}, {2, nullptr}};
    Vantor::DeleteAllMapValues(byKey);
    EXPECT_TRUE(byKey.empty());
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 10, 30}));
}

TEST_F(ObjectManagerTest, FillNullAndRemoveNullsNeverDelete) {
    Tracked a(1, deleted);
    Tracked b(2, deleted);
    std::vector<Tracked*> list = {nullptr, &a, nullptr, &b, nullptr};
    // RemoveNulls keeps the rest in order, and FillNull keeps the size and nulls every entry.
    Vantor::RemoveNulls(list);
    EXPECT_EQ(list, (std::vector<Tracked*>{&a, &b}));
    Vantor::FillNull(list);
    EXPECT_EQ(list, (std::vector<Tracked*>{nullptr, nullptr}));
    EXPECT_TRUE(deleted.empty());
}

}  // namespace
