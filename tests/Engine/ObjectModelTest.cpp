/*
 * Exercises the reference-counted object model: retain counts, the autorelease pool, and the
 * array, dictionary, set and string classes. The pool is one shared object, so tests that check
 * deaths or pending counts pop it first to clear what earlier code queued. Tests that only create
 * autoreleased strings pop it at the end instead. Destruction is observed through a counter on the
 * test's own stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/engine.h"

using namespace engine;

namespace {

// Counts destructions so ownership mistakes show up as wrong counts (and ASan reports).
struct Tracked : CCObject {
    // The counter is borrowed and written in the destructor, so it must outlive the object.
    explicit Tracked(int* deaths) : m_deaths(deaths) {}
    ~Tracked() override { ++*m_deaths; }
    int* m_deaths;
};

// Deletes another object outright from its destructor (the game's owners do this).
struct Owner : CCObject {
    // Takes no reference: the destructor deletes the object whatever its retain count is.
    explicit Owner(CCObject* owned) : m_owned(owned) {}
    ~Owner() override { delete m_owned; }
    CCObject* m_owned;
};

}  // namespace

TEST(ObjectModel, AutoreleaseLivesUntilThePoolDrains) {
    CCPoolManager* pool = CCPoolManager::sharedPoolManager();
    pool->pop();
    int deaths = 0;
    auto* o = new Tracked(&deaths);
    EXPECT_EQ(o->retainCount(), 1u);
    o->autorelease();
    o->retain();  // one above a fresh autoreleased object
    EXPECT_EQ(o->retainCount(), 2u);
    // Runs the one pending release: the count goes from 2 to 1, so the object survives.
    pool->pop();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(o->retainCount(), 1u);
    o->autorelease();
    o->autorelease();  // two pending releases need two references
    // Raises the count from 1 to 2 to match the two queued releases. Coming after them is fine,
    // since they run only at the pop, which then destroys the object once.
    o->retain();
    pool->pop();
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectModel, PlainDeleteWithdrawsPendingReleases) {
    CCPoolManager* pool = CCPoolManager::sharedPoolManager();
    pool->pop();
    int deaths = 0;
    auto* o = new Tracked(&deaths);
    o->autorelease();
    EXPECT_EQ(pool->pendingCount(), 1u);
    delete o;  // allowed with count 1; the pool must not release it again
    // The entry goes at the delete itself, before any drain.
    EXPECT_EQ(pool->pendingCount(), 0u);
    pool->pop();
    EXPECT_EQ(deaths, 1);
}

TEST(ObjectModel, DrainSurvivesObjectsFreedByOtherObjects) {
    CCPoolManager* pool = CCPoolManager::sharedPoolManager();
    pool->pop();
    int deaths = 0;
    auto* owned = new Tracked(&deaths);
    auto* owner = new Owner(owned);
    owner->autorelease();
    owned->autorelease();  // still pending when the owner's destructor deletes it
    pool->pop();
    EXPECT_EQ(deaths, 1);
    // An object autoreleased while the pool drains is released in the same drain.
    auto* late = new Tracked(&deaths);
    struct Queuer : CCObject {
        CCObject* m_late;
        explicit Queuer(CCObject* late) : m_late(late) {}
        ~Queuer() override { m_late->autorelease(); }
    };
    (new Queuer(late))->autorelease();
    // Destroying the Queuer adds to the pool in the middle of this pop. If the drain stopped at
    // the entries it began with, deaths would stay at 1 and one release would remain pending.
    pool->pop();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(pool->pendingCount(), 0u);
}

TEST(ObjectModel, ArrayRetainsAndReleasesItsElements) {
    int deaths = 0;
    auto* a = new Tracked(&deaths);
    auto* b = new Tracked(&deaths);
    CCArray* array = new CCArray();
    array->addObject(a);
    array->insertObject(b, 0);
    // From here the array's references alone keep both objects alive, so removing b and then
    // releasing the array each cause one death.
    a->release();
    b->release();
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectAtIndex(0), b);
    EXPECT_EQ(array->lastObject(), a);
    EXPECT_EQ(array->indexOfObject(a), 1u);
    EXPECT_TRUE(array->containsObject(b));
    std::vector<CCObject*> seen;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(array, obj) { seen.push_back(obj); }
    EXPECT_EQ(seen, (std::vector<CCObject*>{b, a}));
    array->removeObject(b);
    EXPECT_EQ(deaths, 1);
    array->release();
    EXPECT_EQ(deaths, 2);
}

TEST(ObjectModel, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
    CCDictionary* dict = new CCDictionary();
    for (const char* key : {"zeta", "alpha", "mid"}) dict->setObject(CCString::create(key), key);
    dict->setObject(CCString::create("ALPHA"), "alpha");
    std::vector<std::string> keys, values;
    CCDictElement* el = nullptr;
    CCDICT_FOREACH(dict, el) {
        keys.push_back(el->getStrKey());
        values.push_back(static_cast<CCString*>(el->getObject())->getCString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(values, (std::vector<std::string>{"zeta", "ALPHA", "mid"}));
    // A missing key yields an empty string object here, so the call can be chained, while
    // objectForKey yields null.
    EXPECT_STREQ(dict->valueForKey("missing")->getCString(), "");
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    dict->removeObjectForKey("alpha");
    EXPECT_EQ(dict->count(), 2u);
    CCArray* all = dict->allKeys();
    ASSERT_EQ(all->count(), 2u);
    // Removal closes the gap: "mid" moves from index 2 to index 1.
    EXPECT_STREQ(static_cast<CCString*>(all->objectAtIndex(1))->getCString(), "mid");
    // String keys are still present, so one dictionary holds both string and integer keys.
    dict->setObject(CCString::create("seven"), 7);
    EXPECT_STREQ(dict->valueForKey(7)->getCString(), "seven");
    dict->release();
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(ObjectModel, StringConversions) {
    struct Case {
        const char* text;
        int i;
        float f;
        bool b;
    };
    // Number parsing stops at the first character that does not fit ("3abc" gives 3), and intValue
    // drops the fraction (-12.5 gives -12). boolValue is not intValue != 0: "true" has the integer
    // value 0 yet is true.
    const Case cases[] = {
        {"", 0, 0.f, false},      {"0", 0, 0.f, false},   {"false", 0, 0.f, false}, {"1", 1, 1.f, true},
        {"true", 0, 0.f, true},   {"-12.5", -12, -12.5f, true}, {"3abc", 3, 3.f, true},
    };
    for (const Case& c : cases) {
        // Lives on the stack, so it must not be autoreleased or released to zero, which would
        // delete it.
        CCString s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_FLOAT_EQ(s.floatValue(), c.f) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
    CCString* formatted = CCString::createWithFormat("%s-%03d", "lvl", 7);
    EXPECT_STREQ(formatted->getCString(), "lvl-007");
    EXPECT_EQ(formatted->length(), 7u);
    CCPoolManager::sharedPoolManager()->pop();
}

TEST(ObjectModel, SetKeepsTheOrderOfAddition) {
    CCSet* set = new CCSet();
    CCObject* a = new CCObject();
    CCObject* b = new CCObject();
    set->addObject(b);
    set->addObject(a);
    // Adding b again neither counts twice nor moves it behind a.
    set->addObject(b);
    EXPECT_EQ(set->count(), 2);
    EXPECT_EQ(set->anyObject(), b);
    std::vector<CCObject*> order(set->begin(), set->end());
    EXPECT_EQ(order, (std::vector<CCObject*>{b, a}));
    set->removeObject(b);
    EXPECT_EQ(set->anyObject(), a);
    a->release();
    b->release();
    set->release();
}
