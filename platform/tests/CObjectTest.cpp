/*
 * Checks run-time class information: descriptors registered under a class name, from which objects
 * are created and asked what kind they are. The animal classes form a chain with an abstract class
 * at its head, and a further class is a Qt object as well. The macro in each body declares the
 * descriptor, and the IMPLEMENT line defines it with the direct base, the link that the kind
 * questions follow. The last cases register descriptors by hand to follow a name as registrations
 * begin and end. The .moc file is included at the end because a class with Q_OBJECT is defined in
 * a source file.
 */
#include "platform/CObject.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

// Run-time classes live at namespace scope, as the system's do.
class CTestAnimal : public CObject {
    // Declared without creation, since an abstract class has no object to make: the class can be
    // found by name but has no factory.
    DECLARE_DYNAMIC(CTestAnimal)
public:
    virtual QString Sound() const = 0;
};

class CTestDog : public CTestAnimal {
    DECLARE_DYNCREATE(CTestDog)
public:
    QString Sound() const override { return QStringLiteral("bau"); }
};

class CTestPuppy : public CTestDog {
    DECLARE_DYNCREATE(CTestPuppy)
public:
    QString Sound() const override { return QStringLiteral("uaf"); }
};

// A Qt object that is also a run-time class, as the system's windows are.
class CTestQtObject : public QObject, public CObject {
    Q_OBJECT
    DECLARE_DYNCREATE(CTestQtObject)
public:
    // The name is a mark by which a case can tell that this constructor ran.
    CTestQtObject() { setObjectName(QStringLiteral("creato")); }
};

IMPLEMENT_DYNAMIC(CTestAnimal, CObject)
IMPLEMENT_DYNCREATE(CTestDog, CTestAnimal)
IMPLEMENT_DYNCREATE(CTestPuppy, CTestDog)
IMPLEMENT_DYNCREATE(CTestQtObject, CObject)

TEST(CObjectTest, CreatesRegisteredClassesByName) {
    // The created object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CObject> puppy(CRuntimeClass::CreateObject(QStringLiteral("CTestPuppy")));
    ASSERT_NE(puppy, nullptr);
    // A class is identified by the address of its descriptor, so pointers are compared, not names.
    EXPECT_EQ(puppy->GetRuntimeClass(), RUNTIME_CLASS(CTestPuppy));
    EXPECT_EQ(static_cast<CTestAnimal*>(puppy.get())->Sound(), "uaf");

    std::unique_ptr<CObject> dog(RUNTIME_CLASS(CTestDog)->CreateObject());
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->GetRuntimeClass(), CTestDog::GetThisClass());

    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestAnimal")), RUNTIME_CLASS(CTestAnimal));
    // The platform library's own class is registered when the library is loaded.
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CObject")), RUNTIME_CLASS(CObject));
}

TEST(CObjectTest, UnknownOrAbstractClassesAreNotCreated) {
    EXPECT_EQ(CRuntimeClass::CreateObject(QStringLiteral("CTestAnimal")), nullptr); // no factory
    EXPECT_EQ(CRuntimeClass::CreateObject(QStringLiteral("CTestKangaroo")), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("ctestdog")), nullptr); // exact names only
    EXPECT_EQ(CRuntimeClass::FromName(QString()), nullptr);
}

TEST(CObjectTest, KindFollowsTheBaseChain) {
    CTestPuppy puppy;
    CTestDog dog;
    EXPECT_TRUE(puppy.IsKindOf(RUNTIME_CLASS(CTestPuppy)));
    EXPECT_TRUE(puppy.IsKindOf(RUNTIME_CLASS(CTestDog)));
    EXPECT_TRUE(puppy.IsKindOf(RUNTIME_CLASS(CTestAnimal)));
    EXPECT_TRUE(puppy.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(dog.IsKindOf(RUNTIME_CLASS(CTestPuppy)));
    EXPECT_FALSE(dog.IsKindOf(RUNTIME_CLASS(CTestQtObject)));
    // No class at all is answered with false, not followed as a pointer.
    EXPECT_FALSE(dog.IsKindOf(nullptr));

    // Through a base pointer the object's own class answers.
    const CObject& asObject = puppy;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(CTestPuppy));
    EXPECT_STREQ(asObject.GetRuntimeClass()->m_lpszClassName, "CTestPuppy");
    EXPECT_TRUE(RUNTIME_CLASS(CTestPuppy)->IsDerivedFrom(RUNTIME_CLASS(CTestAnimal)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestAnimal)->IsDerivedFrom(RUNTIME_CLASS(CTestPuppy)));
}

TEST(CObjectTest, QtClassWithRuntimeClassIsCreatedAndKnown) {
    std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject(QStringLiteral("CTestQtObject")));
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CTestQtObject)));
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CTestAnimal)));

    // CObject and QObject are unrelated bases of the object, so only a dynamic_cast can cross from
    // one to the other.
    auto* dialog = dynamic_cast<QObject*>(obj.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "creato");
    EXPECT_NE(qobject_cast<CTestQtObject*>(dialog), nullptr);
}

TEST(CObjectTest, RegistrationEndsWithItsOwner) {
    // What happens when a library with run-time classes is unloaded.
    static const CRuntimeClass classCTestTransient = {"CTestTransient", RUNTIME_CLASS(CObject), nullptr};
    {
        // The name is known for as long as this object lives; the inner braces end it before the
        // next lookup.
        const CRuntimeClassRegistration registration(&classCTestTransient);
        EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestTransient")), &classCTestTransient);
    }
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestTransient")), nullptr);
    // Ending one registration leaves the other names in place.
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestDog")), RUNTIME_CLASS(CTestDog));
}

TEST(CObjectTest, AStandInGivesTheNameBackToTheClassItShadowed) {
    // A test's stand-in over a library's class; the library's class answers again after it,
    // and a stand-in that outlives the class it shadowed leaves no dangling name.
    static const CRuntimeClass standIn = {"CTestDog", RUNTIME_CLASS(CObject), nullptr};
    {
        const CRuntimeClassRegistration registration(&standIn);
        // Of two registrations of one name, the later answers.
        EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestDog")), &standIn);
    }
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestDog")), RUNTIME_CLASS(CTestDog));

    static const CRuntimeClass first = {"CTestShadowed", RUNTIME_CLASS(CObject), nullptr};
    static const CRuntimeClass second = {"CTestShadowed", RUNTIME_CLASS(CObject), nullptr};
    auto a = std::make_unique<CRuntimeClassRegistration>(&first);
    auto b = std::make_unique<CRuntimeClassRegistration>(&second);
    // Ended out of order: the older registration takes away only itself, so the name stays with
    // the second class. When that ends too, the lookup finds nothing rather than returning to the
    // first class, whose registration is over.
    a.reset();
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestShadowed")), &second);
    b.reset();
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CTestShadowed")), nullptr);
}

#include "CObjectTest.moc"
