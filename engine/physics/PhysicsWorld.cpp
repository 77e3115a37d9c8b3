#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider2D.h"
#include "engine/base/GameObject.h"
#include "engine/base/System.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformBridge.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

bool Physics2DLayersCollide(int layerA, int layerB); // Physics2D.cpp: the matrix in force

namespace {

constexpr int kInitialPairCapacity = 1024; // slots; half of them usable
constexpr int kPairsPerCollider = 4;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool EarlierRegistered(const Rigidbody2D* a, const Rigidbody2D* b) {
    return a->RegistrationOrder() < b->RegistrationOrder();
}

void InsertInOrder(std::vector<Rigidbody2D*>& list, Rigidbody2D* body) {
    list.insert(std::upper_bound(list.begin(), list.end(), body, EarlierRegistered), body);
}

void Remove(std::vector<Rigidbody2D*>& list, Rigidbody2D* body) {
    auto it = std::find(list.begin(), list.end(), body);
    if (it != list.end()) {
        list.erase(it);
    }
}

size_t NextPowerOfTwo(size_t value) {
    size_t result = 1;
    while (result < value) {
        result <<= 1;
    }
    return result;
}

} // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: components freed during program exit may still call in.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    _pairs.resize(kInitialPairCapacity);
    _queue.resize(kInitialPairCapacity);
    CreateWorld();
    Systems::Add(&PhysicsSystem::Instance());
}

void PhysicsWorld::CreateWorld() {
    const PhysicsSettingsData& settings = PhysicsSettings::Current();
    _world = std::make_unique<b2World>(b2Vec2(settings.gravityX, settings.gravityY));
    _world->SetContactListener(this);
    _world->SetContactFilter(this);
    _world->SetDestructionListener(this);
    _groundBody = nullptr;
    _sharedStaticBody = nullptr;
    _sharedBodies.clear();
    _stepCount = 0;
    _retiredShapes.clear();
}

b2Body* PhysicsWorld::GroundBody() {
    if (!_groundBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        _groundBody = _world->CreateBody(&def);
    }
    return _groundBody;
}

b2Body* PhysicsWorld::SharedStaticBody() {
    if (!_sharedStaticBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        _sharedStaticBody = _world->CreateBody(&def);
        _sharedBodies.push_back(SharedBody{_sharedStaticBody, 0});
    }
    return _sharedStaticBody;
}

PhysicsWorld::SharedBody* PhysicsWorld::FindShared(b2Body* body) {
    for (SharedBody& shared : _sharedBodies) {
        if (shared.body == body) {
            return &shared;
        }
    }
    return nullptr;
}

void PhysicsWorld::DropShared(SharedBody* shared) {
    // Its last live shape went: the body goes with its retired ones, in one walk of its list.
    b2Body* body = shared->body;
    if (body == _sharedStaticBody) {
        _sharedStaticBody = nullptr;
        _retiredShapes.clear();
    }
    _sharedBodies.erase(_sharedBodies.begin() + (shared - _sharedBodies.data()));
    _world->DestroyBody(body);
}

void PhysicsWorld::CountSharedShape(b2Body* body) {
    SharedBody* shared = FindShared(body);
    ++shared->liveShapes;
    if (body == _sharedStaticBody && _retiredShapes.capacity() < static_cast<size_t>(shared->liveShapes)) {
        _retiredShapes.reserve(static_cast<size_t>(shared->liveShapes) * 2);
    }
}

void PhysicsWorld::ForgetSharedShape(b2Body* body) {
    SharedBody* shared = FindShared(body);
    if (--shared->liveShapes == 0 && (body != _sharedStaticBody || !_retiredShapes.empty())) {
        DropShared(shared);
    }
}

void PhysicsWorld::RetireSharedShape(b2Body* body, b2Fixture* fixture) {
    // What Box2D does when a shape goes: every touching contact of it ends now (the exits are
    // sent at dispatch, or at once for a collider being destroyed).
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if ((contact->GetFixtureA() == fixture || contact->GetFixtureB() == fixture) && contact->IsTouching()) {
            EndContact(contact);
        }
    }
    // No collider: no new contact (ShouldCollide), no query hit, and Box2D's own end of the
    // contacts when the shape finally goes is ignored.
    fixture->GetUserData().pointer = 0;
    SharedBody* shared = FindShared(body);
    --shared->liveShapes;
    if (shared->liveShapes == 0) {
        DropShared(shared);
        return;
    }
    if (body == _sharedStaticBody) {
        _retiredShapes.push_back(fixture);
    }
}

void PhysicsWorld::RemoveRetiredShapes() {
    // One by one each removal walks the body's list of shapes: fine for the few that play
    // destroys between two steps (pickups), not for a scene going.
    constexpr size_t kOneByOne = 32;
    if (_retiredShapes.size() <= kOneByOne) {
        for (b2Fixture* fixture : _retiredShapes) {
            _sharedStaticBody->DestroyFixture(fixture);
        }
    } else {
        _sharedStaticBody = nullptr; // closed: the next scenery shape opens a new one
    }
    _retiredShapes.clear();
}

void PhysicsWorld::QueueSync(Collider2D* collider) {
    if (collider->syncQueued) {
        return;
    }
    collider->syncQueued = true;
    _syncQueue.push_back(collider);
}

void PhysicsWorld::CancelSync(Collider2D* collider) {
    if (!collider->syncQueued) {
        return;
    }
    collider->syncQueued = false;
    auto it = std::find(_syncQueue.begin(), _syncQueue.end(), collider);
    if (it != _syncQueue.end()) {
        _syncQueue.erase(it);
    }
}

void PhysicsWorld::Step(float dt) {
    _lastStepLength = dt;
    SettleRetiredShapes();
    // The bodies synced every step and the static ones queued, merged in registration order
    // (as a walk over every body would meet them: a teleport changes where Box2D finds pairs).
    _bodySyncing.clear();
    if (_bodySyncQueue.empty()) {
        _bodySyncing.assign(_steppedBodies.begin(), _steppedBodies.end());
    } else {
        std::sort(_bodySyncQueue.begin(), _bodySyncQueue.end(), EarlierRegistered);
        for (Rigidbody2D* body : _bodySyncQueue) {
            body->syncQueued = false;
        }
        // A queued body that is synced every step by now (its type changed) is there already.
        auto end = std::remove_if(_bodySyncQueue.begin(), _bodySyncQueue.end(),
                                  [](const Rigidbody2D* body) { return body->SyncedEveryStep(); });
        _bodySyncing.resize(_steppedBodies.size() + static_cast<size_t>(end - _bodySyncQueue.begin()));
        std::merge(_steppedBodies.begin(), _steppedBodies.end(), _bodySyncQueue.begin(), end, _bodySyncing.begin(),
                   EarlierRegistered);
        _bodySyncQueue.clear();
    }
    for (Rigidbody2D* body : _bodySyncing) {
        body->SyncBeforeStep(dt);
    }
    // In registration order, as a walk over every collider would meet them: a rebuilt or moved
    // shape changes the order Box2D finds contacts in.
    _syncing.assign(_syncQueue.begin(), _syncQueue.end());
    _syncQueue.clear();
    std::sort(_syncing.begin(), _syncing.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->RegistrationOrder() < b->RegistrationOrder();
    });
    for (Collider2D* collider : _syncing) {
        collider->syncQueued = false;
        collider->SyncBeforeStep();
    }
    const PhysicsSettingsData& settings = PhysicsSettings::Current();
    _world->Step(dt, settings.velocityIterations, settings.positionIterations);
    ++_stepCount;
    for (Rigidbody2D* body : _bodySyncing) {
        body->SyncAfterStep();
    }
}

void PhysicsWorld::Reset() {
    // Components outlive the world: they forget their Box2D objects first.
    for (Rigidbody2D* body : _bodies) {
        body->DetachFromWorld();
    }
    for (Collider2D* collider : _colliders) {
        if (collider) {
            collider->DetachFromWorld();
        }
    }
    for (b2Joint* joint = _world->GetJointList(); joint; joint = joint->GetNext()) {
        if (auto* spring = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) {
            spring->ForgetJoint();
        }
    }
    _bodies.clear();
    _steppedBodies.clear();
    _interpolatedBodies.clear();
    _bodySyncQueue.clear();
    _bodySyncing.clear();
    _colliders.clear();
    _colliderHoles = 0;
    _syncQueue.clear();
    _syncing.clear();
    // Destroying the world fires no listener callbacks for the contacts it frees.
    _world->SetContactListener(nullptr);
    _world.reset();
    std::fill(_pairs.begin(), _pairs.end(), ContactPair());
    _pairCount = 0;
    _queueCount = 0;
    _droppedContacts = 0;
    _droppedSinceDispatch = 0;
    _dispatching = false;
    CreateWorld();
}

void PhysicsWorld::RefilterAll() {
    SettleRetiredShapes();
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->Refilter();
        }
    }
}

// Bodies register once, when their Box2D body is made; colliders once, guarded by their own
// registered flag. No search: a level registers thousands.
uint64_t PhysicsWorld::RegisterBody(Rigidbody2D* body) {
    body->registryIndex = _bodies.size();
    _bodies.push_back(body);
    const uint64_t order = _nextBodyRegistration++;
    if (body->SyncedEveryStep()) {
        _steppedBodies.push_back(body); // the latest registered: the end keeps the order
    }
    if (body->interpolation() == RigidbodyInterpolation2D::Interpolate) {
        _interpolatedBodies.push_back(body);
    }
    if (_bodySyncQueue.capacity() < _bodies.size()) {
        // Room for every body in each list: a platform that starts falling in play (static to
        // dynamic) or a sync of many must not allocate.
        _bodySyncQueue.reserve(_bodies.capacity());
        _bodySyncing.reserve(_bodies.capacity());
        _steppedBodies.reserve(_bodies.capacity());
        _interpolatedBodies.reserve(_bodies.capacity());
    }
    return order;
}

void PhysicsWorld::UnregisterBody(Rigidbody2D* body) {
    // Order does not matter in the list of all bodies: the last takes the hole (a level's
    // static platforms go one after the other).
    const size_t index = body->registryIndex;
    if (index < _bodies.size() && _bodies[index] == body) {
        _bodies[index] = _bodies.back();
        _bodies[index]->registryIndex = index;
        _bodies.pop_back();
    }
    Remove(_steppedBodies, body);
    Remove(_interpolatedBodies, body);
    if (body->syncQueued) {
        body->syncQueued = false;
        Remove(_bodySyncQueue, body);
    }
}

void PhysicsWorld::QueueBodySync(Rigidbody2D* body) {
    if (body->syncQueued) {
        return;
    }
    body->syncQueued = true;
    _bodySyncQueue.push_back(body);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* body, bool wasSyncedEveryStep) {
    if (body->SyncedEveryStep() == wasSyncedEveryStep) {
        return;
    }
    if (wasSyncedEveryStep) {
        Remove(_steppedBodies, body);
    } else {
        InsertInOrder(_steppedBodies, body);
    }
}

void PhysicsWorld::InterpolationChanged(Rigidbody2D* body, bool interpolates) {
    Remove(_interpolatedBodies, body);
    if (interpolates) {
        InsertInOrder(_interpolatedBodies, body);
    }
}

uint64_t PhysicsWorld::RegisterCollider(Collider2D* collider) {
    collider->registryIndex = _colliders.size();
    _colliders.push_back(collider);
    if (_syncQueue.capacity() < _colliders.size()) {
        // Grown in steps, as the collider list is: a level registers thousands.
        _syncQueue.reserve(_colliders.capacity());
        _syncing.reserve(_colliders.capacity());
    }
    ReservePairs(static_cast<int>(_colliders.size() - _colliderHoles) * kPairsPerCollider);
    return _nextRegistration++;
}

void PhysicsWorld::UnregisterCollider(Collider2D* collider) {
    // A hole instead of an erase: a scene's colliders go one after the other, and closing the
    // gap each time would move the whole list each time. Closed up when half is holes.
    size_t index = collider->registryIndex;
    if (index >= _colliders.size() || _colliders[index] != collider) {
        return;
    }
    _colliders[index] = nullptr;
    ++_colliderHoles;
    if (_colliderHoles * 2 < _colliders.size()) {
        return;
    }
    size_t kept = 0;
    for (Collider2D* c : _colliders) {
        if (c) {
            c->registryIndex = kept;
            _colliders[kept++] = c;
        }
    }
    _colliders.resize(kept);
    _colliderHoles = 0;
}

void PhysicsWorld::AdoptCollidersOf(Rigidbody2D* body) {
    // Only colliders in the body's own hierarchy can be adopted; most bodies are made before
    // their colliders, so there is usually none and the world's list is not walked at all.
    _adoptScratch.clear();
    body->gameObject().GetComponentsInChildren<Collider2D>(_adoptScratch, true);
    bool any = false;
    for (Collider2D* collider : _adoptScratch)
        any = any || (collider->OnImplicitBody() && FindRigidbodyInParents(collider->gameObject()) == body);
    if (!any) return;
    // In registration order, as the shapes were first made. Rebuilding may register or
    // unregister nothing, but index: a rebuild can log and re-enter registration paths.
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D* collider = _colliders[i];
        if (collider && collider->OnImplicitBody() && FindRigidbodyInParents(collider->gameObject()) == body) {
            collider->Rebuild();
        }
    }
}

// ---- pair table ------------------------------------------------------------

size_t PhysicsWorld::Slot(uint32_t idA, uint32_t idB) const {
    uint64_t key = (static_cast<uint64_t>(idA) << 32) | idB;
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (_pairs.size() - 1);
}

void PhysicsWorld::ReservePairs(int pairs) {
    size_t wanted = NextPowerOfTwo(static_cast<size_t>(std::max(pairs, 1)) * 2);
    if (wanted <= _pairs.size()) {
        return;
    }
    std::vector<ContactPair> old;
    old.swap(_pairs);
    _pairs.assign(wanted, ContactPair());
    _queue.resize(wanted);
    _pairCount = 0;
    for (const ContactPair& pair : old) {
        if (!pair.a) {
            continue;
        }
        size_t slot = Slot(pair.idA, pair.idB);
        while (_pairs[slot].a) {
            slot = (slot + 1) & (_pairs.size() - 1);
        }
        _pairs[slot] = pair;
        ++_pairCount;
    }
}

ContactPair* PhysicsWorld::FindPair(uint32_t idA, uint32_t idB) {
    size_t slot = Slot(idA, idB);
    while (_pairs[slot].a) {
        if (_pairs[slot].idA == idA && _pairs[slot].idB == idB) {
            return &_pairs[slot];
        }
        slot = (slot + 1) & (_pairs.size() - 1);
    }
    return nullptr;
}

ContactPair* PhysicsWorld::FindOrAddPair(Collider2D* first, Collider2D* second) {
    if (first->Id() > second->Id()) {
        std::swap(first, second);
    }
    if (ContactPair* pair = FindPair(first->Id(), second->Id())) {
        return pair;
    }
    if (static_cast<size_t>(_pairCount + 1) * 2 > _pairs.size()) {
        return nullptr;
    }
    size_t slot = Slot(first->Id(), second->Id());
    while (_pairs[slot].a) {
        slot = (slot + 1) & (_pairs.size() - 1);
    }
    ContactPair& pair = _pairs[slot];
    pair = ContactPair();
    pair.a = first;
    pair.b = second;
    pair.idA = first->Id();
    pair.idB = second->Id();
    ++first->trackedPairs;
    ++second->trackedPairs;
    ++_pairCount;
    return &pair;
}

void PhysicsWorld::RemovePair(ContactPair* pair) {
    // Backward-shift deletion keeps probe chains intact without tombstones.
    size_t mask = _pairs.size() - 1;
    size_t hole = static_cast<size_t>(pair - _pairs.data());
    --pair->a->trackedPairs;
    --pair->b->trackedPairs;
    _pairs[hole] = ContactPair();
    --_pairCount;
    size_t next = (hole + 1) & mask;
    while (_pairs[next].a) {
        size_t home = Slot(_pairs[next].idA, _pairs[next].idB);
        // Move the entry into the hole if its home slot is not between hole and next (cyclically).
        bool homeInRange = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!homeInRange) {
            _pairs[hole] = _pairs[next];
            _pairs[next] = ContactPair();
            hole = next;
        }
        next = (next + 1) & mask;
    }
}

void PhysicsWorld::Queue(ContactPair& pair) {
    if (pair.queued) {
        return;
    }
    if (_queueCount >= static_cast<int>(_queue.size())) {
        Log::Warning("Physics: contact notification queue full ({} pairs); a notification is delayed", _queue.size());
        return;
    }
    pair.queued = true;
    _queue[_queueCount++] = QueuedPair{pair.idA, pair.idB};
}

// ---- Box2D callbacks (inside b2World::Step, or while fixtures and bodies are removed) ----

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) {
        return false;
    }
    return Physics2DLayersCollide(a->Layer(), b->Layer());
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    if (auto* spring = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) {
        spring->ForgetJoint();
    }
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* collider = ColliderOf(fixture)) {
        collider->ForgetFixture(fixture);
    }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b || a == b) {
        return;
    }
    ContactPair* pair = FindOrAddPair(a, b);
    if (!pair) {
        ++_droppedContacts;
        ++_droppedSinceDispatch; // reported once, at dispatch
        return;
    }
    bool flipped = pair->a != a; // Box2D's A is our second
    pair->trigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    ++pair->touching;
    if (pair->touching == 1 && !pair->trigger) {
        // Keep the contact that made the pair touch: it carries the impact.
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        ContactSnapshot& snap = pair->snapshot;
        snap.pointCount = contact->GetManifold()->pointCount;
        float sign = flipped ? -1.0f : 1.0f;
        snap.normal = sign * world.normal;
        for (int i = 0; i < snap.pointCount; ++i) {
            snap.points[i] = world.points[i];
            snap.separations[i] = world.separations[i];
        }
        b2Vec2 at = snap.pointCount > 0 ? world.points[0] : fixtureA->GetBody()->GetWorldCenter();
        b2Vec2 velocityA = fixtureA->GetBody()->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 velocityB = fixtureB->GetBody()->GetLinearVelocityFromWorldPoint(at);
        snap.relativeVelocity = sign * (velocityB - velocityA);
    }
    Queue(*pair);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) {
        return;
    }
    uint32_t idA = std::min(a->Id(), b->Id());
    uint32_t idB = std::max(a->Id(), b->Id());
    ContactPair* pair = FindPair(idA, idB);
    if (!pair || pair->touching == 0) {
        return; // began while the table was full
    }
    --pair->touching;
    Queue(*pair);
}

// ---- dispatch ---------------------------------------------------------------

// Sends one notification to both colliders of a pair. Returns false when a receiver
// destroyed either collider outright (a destroyed collider forgets its pairs).
bool PhysicsWorld::SendToBoth(uint32_t idA, uint32_t idB, Collider2D* a, Collider2D* b, bool trigger,
                              const ContactSnapshot& snapshot, bool enter) {
    if (trigger) {
        a->SendTrigger(*b, enter);
    } else {
        a->SendCollision(*b, snapshot, false, enter);
    }
    if (!FindPair(idA, idB)) {
        return false;
    }
    if (trigger) {
        b->SendTrigger(*a, enter);
    } else {
        b->SendCollision(*a, snapshot, true, enter);
    }
    return FindPair(idA, idB) != nullptr;
}

void PhysicsWorld::DispatchPair(uint32_t idA, uint32_t idB) {
    ContactPair* pair = FindPair(idA, idB);
    if (!pair || !pair->queued) {
        return;
    }
    pair->queued = false;
    bool enter = pair->touching > 0 && !pair->reported;
    bool exit = pair->touching == 0 && pair->reported;
    // A collider switched between trigger and solid while touching: the old kind ends
    // and the new one begins.
    bool switched = pair->touching > 0 && pair->reported && pair->reportedTrigger != pair->trigger;
    if (!enter && !exit && !switched) {
        return;
    }
    // Copy what the receivers need: a callback may add pairs and move this slot.
    Collider2D* a = pair->a;
    Collider2D* b = pair->b;
    bool trigger = pair->trigger;
    bool reportedTrigger = pair->reportedTrigger;
    ContactSnapshot snapshot = pair->snapshot;
    pair->reported = enter || switched;
    pair->reportedTrigger = trigger;
    if (switched) {
        if (!SendToBoth(idA, idB, a, b, reportedTrigger, ContactSnapshot(), false)) {
            return;
        }
        SendToBoth(idA, idB, a, b, trigger, snapshot, true);
        return;
    }
    SendToBoth(idA, idB, a, b, exit ? reportedTrigger : trigger, snapshot, enter);
}

void PhysicsWorld::RemoveSettledPairs() {
    for (int i = 0; i < _queueCount; ++i) {
        ContactPair* pair = FindPair(_queue[i].idA, _queue[i].idB);
        if (pair && !pair->queued && pair->touching == 0 && !pair->reported) {
            RemovePair(pair);
        }
    }
}

void PhysicsWorld::Dispatch() {
    if (_dispatching) {
        return; // the running dispatch picks up whatever was queued meanwhile
    }
    _dispatching = true;
    if (_droppedSinceDispatch > 0) {
        Log::Warning("Physics: contact pair table full ({} pairs); {} contacts were not reported", _pairCount,
                     _droppedSinceDispatch);
        _droppedSinceDispatch = 0;
    }
    // Receivers may queue more (disabling a collider ends its contacts): keep reading the count.
    for (int i = 0; i < _queueCount; ++i) {
        DispatchPair(_queue[i].idA, _queue[i].idB);
    }
    RemoveSettledPairs();
    _queueCount = 0;
    _dispatching = false;
}

void PhysicsWorld::FlushPairsOf(Collider2D* collider, bool notify) {
    if (collider->trackedPairs == 0) {
        return; // touched nothing since the table last forgot it: the common case
    }
    uint32_t id = collider->Id();
    for (int i = 0; notify && i < _queueCount; ++i) {
        if (_queue[i].idA == id || _queue[i].idB == id) {
            DispatchPair(_queue[i].idA, _queue[i].idB);
        }
    }
    // Forget every pair that still names the collider (its memory is about to go).
    for (size_t slot = 0; slot < _pairs.size() && collider->trackedPairs > 0;) {
        ContactPair& pair = _pairs[slot];
        if (pair.a && (pair.idA == id || pair.idB == id)) {
            RemovePair(&pair); // may shift a later entry into this slot: look again
            continue;
        }
        ++slot;
    }
}

} // namespace engine
