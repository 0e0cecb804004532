// Chains: doubly linked lists of zero-filled nodes on ChainHeap, addressed by a head word that
// points at the newest node. A node's handle is the address of its data, behind its two links.
#pragma once

#include "platform/kernel/Types.h"

struct ChainNode {
  ChainNode* next;  // towards older nodes
  ChainNode* prev;  // towards newer nodes
};

// The head word of a chain: the newest node, or null when the chain is empty.
using ChainHead = ChainNode*;

// Start routine: creates ChainHeap.
void StartChain();
// A new zero-filled node with `dataSize` bytes of data, linked in as the newest; returns the
// address of its data, or null when ChainHeap cannot give the block.
void* ChainAdd(ChainHead& head, SIZE_T dataSize);
// `handle` when some node of the chain has that data address, else null. Compares addresses
// only, so any value may be asked about.
void* ChainFind(ChainHead head, const void* handle);
// Unlinks and frees the node whose data address is `handle`, which must be in the chain.
void ChainRemove(ChainHead& head, void* handle);

// The node of a data address handed out by ChainAdd, and back.
inline ChainNode* ChainNodeOf(void* data) { return static_cast<ChainNode*>(data) - 1; }
inline void* ChainDataOf(ChainNode* node) { return node + 1; }
