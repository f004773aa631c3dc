/*
 * Checks that Material stores colours and floats by name, that the Color and EmissionRatio
 * accessors read the same entries as the named setters, and that a clone can be changed without
 * touching its source.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"

using engine::Material;

TEST(Material, NamedParametersReadBackWhatWasSet) {
    Material m;
    m.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1.0f});
    m.SetColor("_EmissionColor", {1.0f, 0.5f, 0.0f, 1.0f});
    m.SetFloat("_EmissionRatio", 0.75f);
    m.SetColor("_RimColor", {0.1f, 0.1f, 0.1f, 0.1f});
    m.SetFloat("_Glossiness", 0.3f);
    EXPECT_EQ(m.Color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(m.EmissionRatio(), 0.75f);
    EXPECT_EQ(m.GetColor("_RimColor"), glm::vec4(0.1f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.3f);
    m.SetFloat("_Glossiness", 0.9f);  // overwrite, not a second entry
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.9f);
    // Reading an absent name yields zero instead of failing, so HasProperty is what tells a
    // missing value from a stored zero.
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing"), glm::vec4(0.0f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
}

TEST(Material, ACloneIsIndependentOfItsSource) {
    auto shared = std::make_shared<Material>("Cube");
    shared->SetColor("_Color", {1, 0, 0, 1});
    auto own = shared->Clone();
    own->SetColor("_Color", {0, 1, 0, 1});
    own->SetFloat("_EmissionRatio", 1.0f);
    EXPECT_EQ(shared->Color(), glm::vec4(1, 0, 0, 1));
    // The ratio was set on the clone alone, so the source still reads zero.
    EXPECT_FLOAT_EQ(shared->EmissionRatio(), 0.0f);
    EXPECT_EQ(own->Color(), glm::vec4(0, 1, 0, 1));
}
