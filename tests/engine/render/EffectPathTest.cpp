/*
 * Feeds trails, lines and lightning bolts fixed inputs and checks the points they keep and the
 * geometry they submit to a RenderQueue. Trails and bolts change through Update's time step, while
 * a line takes its points directly. Drawn segments are counted as six indices each.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/LightningBolt.h"
#include "engine/render/LinePath.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TrailPath.h"

using namespace engine;

TEST(TrailPath, RecordsMovementAgesOutAndHides) {
    TrailSettings s;
    s.time = 0.5f;
    s.minVertexDistance = 0.5f;
    TrailPath trail(s);
    // Nine steps of 0.25 cover 2.25 units, so half-unit spacing gives 0, 0.5, 1, 1.5 and 2. The
    // 0.45 s between the first and last update is still under the trail's 0.5 s.
    for (int i = 0; i < 10; ++i) trail.Update(0.05f, {i * 0.25f, 0, 0});
    EXPECT_EQ(trail.PointCount(), 5);  // one point per half unit of travel
    for (int i = 0; i < 20; ++i) trail.Update(0.05f, {2.25f, 0, 0});  // standing still
    EXPECT_EQ(trail.PointCount(), 1);  // the old points aged out; only the head is left
    RenderQueue q;
    trail.Submit(q);
    EXPECT_TRUE(q.EffectBatches().empty());  // a single point draws nothing
    trail.Clear();
    trail.Update(0.05f, {0, 0, 0});
    trail.Update(0.05f, {1, 0, 0});
    trail.Submit(q);
    ASSERT_EQ(q.EffectBatches().size(), 1u);
    EXPECT_EQ(q.EffectBatches()[0].indices.size(), 6u);  // two points, one segment

    trail.Hide();
    trail.Update(0.05f, {3, 0, 0});
    q.Clear();
    trail.Submit(q);
    // Indexing here relies on Clear keeping the batch entry and emptying its contents.
    EXPECT_TRUE(q.EffectBatches()[0].indices.empty());
    trail.Show();
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
}

TEST(LinePath, DrawsOnlyWithTwoOrMorePoints) {
    for (int count : {0, 1, 2, 5}) {
        LinePath line;
        std::vector<glm::vec3> pts;
        for (int i = 0; i < count; ++i) pts.push_back({float(i), 0, 0});
        line.SetPositions(pts.data(), count);
        RenderQueue q;
        line.Submit(q);
        // Five points give 4 × 6 = 24 indices; the zero branch also stops count 0 from wrapping in
        // unsigned arithmetic.
        const size_t expected = count >= 2 ? (count - 1) * 6u : 0u;
        const size_t got = q.EffectBatches().empty() ? 0u : q.EffectBatches()[0].indices.size();
        EXPECT_EQ(got, expected) << count << " points";
        EXPECT_EQ(line.IsDrawn(), count >= 2);
    }
}

TEST(LightningBolt, KeepsItsEndsStaysNearTheLineAndFlickers) {
    LightningBolt bolt;
    bolt.generations = 4;
    bolt.chaos = 0.2f;
    bolt.refreshRate = 10.0f;
    const glm::vec3 a(0, 1, 0), b(8, 1, 0);
    bolt.SetEnds(a, b);
    bolt.Update(0.0f);
    // This must be a copy, since later updates are compared with it. Four halvings make 16
    // segments, hence 17 points.
    const auto first = bolt.Points();
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first.front(), a);
    EXPECT_EQ(first.back(), b);
    for (const glm::vec3& p : first) {
        // Offsets halve each level: the sum stays below twice the first one.
        const float off = glm::length(glm::vec2(p.y - 1.0f, p.z));
        EXPECT_LT(off, 8.0f * 0.2f * 2.0f);
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 10.0f);
    }
    bolt.Update(0.05f);
    EXPECT_EQ(bolt.Points(), first);  // not yet due
    // 0.05 + 0.06 s passes the 0.1 s refresh interval.
    bolt.Update(0.06f);
    EXPECT_NE(bolt.Points(), first);
}
