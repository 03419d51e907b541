/*
 * Turns a node's lifecycle calls into "label:event" strings, so nodes given the same journal show
 * the order of events between them.
 */
#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace testing_support {

// A node that writes what happens to it into a shared journal.
class RecordingNode : public engine::Node {
public:
    static RecordingNode* create(std::string label, std::vector<std::string>* journal) {
        auto* node = new RecordingNode(std::move(label), journal);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        // Noted before the base call, so anything that call journals comes after this node's own
        // entry.
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("ready");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void update(float) override { note("update"); }
    void note(const std::string& what) {
        // Label "a" with "enter" appends "a:enter"; a null journal records nothing.
        if (journal_) journal_->push_back(label_ + ":" + what);
    }

protected:
    RecordingNode(std::string label, std::vector<std::string>* journal) : label_(std::move(label)), journal_(journal) {}
    // Writes through the unowned pointer, so the journal must outlive the node.
    ~RecordingNode() override { note("deleted"); }

private:
    std::string label_;
    std::vector<std::string>* journal_;
};

} // namespace testing_support
