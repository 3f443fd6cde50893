#pragma once

#include <QPointer>

// Scene-set references and tunables of a component, one line each:
//
//     SCENE_REF(Label, versionText)
//     SCENE_VALUE(float, splashTime, 2.5f)  // seconds, scaled
//
// A reference is held by a QPointer, so an object destroyed meanwhile reads as missing. Both leave the
// declarations public: the scene sets them and the test driver reads them. Start the class with Q_OBJECT on
// its own line, so that moc expands these macros.
#define SCENE_REF(Type, name)                               \
    Q_PROPERTY(Type* name READ Get_##name WRITE Set_##name) \
public:                                                     \
    Type* Get_##name() const { return name.data(); }        \
    void Set_##name(Type* value) { name = value; }          \
    QPointer<Type> name;

// A reference whose field name starts with a capital, which QML would read as an attached property: the
// scene sets it under a lower-case name.
#define SCENE_REF_AS(Type, name, qmlName)                      \
    Q_PROPERTY(Type* qmlName READ Get_##name WRITE Set_##name) \
public:                                                        \
    Type* Get_##name() const { return name.data(); }           \
    void Set_##name(Type* value) { name = value; }             \
    QPointer<Type> name;

#define SCENE_VALUE(Type, name, initial) \
    Q_PROPERTY(Type name MEMBER name)    \
public:                                  \
    Type name = initial;

// A group of a controller's parts, set from the scene as `cards.dragonCard: dragonCard`.
#define SCENE_GROUP(Type, name)                     \
    Q_PROPERTY(Type* name READ Get_##name CONSTANT) \
public:                                             \
    Type* Get_##name() { return &name; }            \
    Type name;
